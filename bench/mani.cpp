/*
 * Sends fake XTest keys and pointer moves over the Finestra's own display connection, flushing
 * each batch so it leaves Xlib's buffer at once.
 */
#include "mani.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace mani {

bool premi(vista::Finestra& f, KeySym ks)
{
    KeyCode kc = XKeysymToKeycode(f.dpy, ks);
    if (!kc)
        return false;
    // On a US layout XK_plus sits above equal, so level 0 differs and Shift is held.
    bool shift = XkbKeycodeToKeysym(f.dpy, kc, 0, 0) != ks;
    KeyCode kshift = XKeysymToKeycode(f.dpy, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(f.dpy, kshift, True, 0);
    XTestFakeKeyEvent(f.dpy, kc, True, 0);
    XTestFakeKeyEvent(f.dpy, kc, False, 0);
    if (shift)
        XTestFakeKeyEvent(f.dpy, kshift, False, 0);
    XFlush(f.dpy);
    return true;
}

void muovi(vista::Finestra& f, int x, int y)
{
    Window figlio;
    int rx = 0, ry = 0;
    XTranslateCoordinates(f.dpy, f.win, DefaultRootWindow(f.dpy), 0, 0, &rx, &ry, &figlio);
    // Half of scala aims at the enlarged pixel's middle: at scala 2, x = 100 adds 201.
    XTestFakeMotionEvent(f.dpy, DefaultScreen(f.dpy), rx + f.ox + x * f.scala + f.scala / 2,
                         ry + f.oy + y * f.scala + f.scala / 2, 0);
    XFlush(f.dpy);
}

}  // namespace mani
