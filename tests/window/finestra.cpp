// Looks at the real window from outside, as the X server shows it: compares
// it with the headless rendering and closes it as a window manager would.
//
//   ligar-finestra confronta WIN ATTESO.png SECONDI [VISTO.png]
//   ligar-finestra dove WIN          (prints the scale and the picture's offset)
//   ligar-finestra chiudi WIN
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/png_io.h"
#include "vista.h"

namespace {

using vista::Finestra;
using vista::fotografa;
using vista::NON_NOSTRO;

constexpr int MARGINE_CURSORE = 16;

bool sotto_cursore(int x, int y, int cx, int cy)
{
    return x >= cx - MARGINE_CURSORE && x < cx + MARGINE_CURSORE && y >= cy - MARGINE_CURSORE &&
           y < cy + MARGINE_CURSORE;
}

int differenze(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int cx, int cy, bool racconta)
{
    int n = 0;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            size_t i = static_cast<size_t>(y * SCREEN_W + x);
            if (a[i] == b[i] || sotto_cursore(x, y, cx, cy))
                continue;
            if (racconta && n < 10)
                std::fprintf(stderr, "  (%d, %d): atteso %d, visto %d\n", x, y, a[i], b[i]);
            n++;
        }
    return n;
}

int confronta(Finestra& f, const char* atteso_png, double secondi, const char* visto_png)
{
    std::vector<uint8_t> atteso, visto;
    int w = 0, h = 0;
    if (!headless::read_png(atteso_png, atteso, w, h) || w != SCREEN_W || h != SCREEN_H) {
        std::fprintf(stderr, "ligar-finestra: %s non si legge\n", atteso_png);
        return 2;
    }
    auto fine = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondi);
    int cx = 0, cy = 0;
    for (;;) {
        if (fotografa(f, visto, cx, cy) && differenze(atteso, visto, cx, cy, false) == 0)
            return 0;
        if (std::chrono::steady_clock::now() > fine)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (visto.size() != atteso.size()) {
        std::fprintf(stderr, "ligar-finestra: la finestra non si legge (fuori dallo schermo?)\n");
        return 1;
    }
    int n = differenze(atteso, visto, cx, cy, true);
    std::fprintf(stderr, "ligar-finestra: la finestra (scala %d) differisce da %s in %d pixel\n", f.scala, atteso_png,
                 n);
    if (visto_png) {
        for (auto& p : visto)
            if (p == NON_NOSTRO)
                p = LIGHTMAGENTA;
        headless::write_png(visto_png, visto.data());
    }
    return 1;
}

// What a window manager sends when the user clicks the close button.
int chiudi(Finestra& f)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = f.win;
    ev.xclient.message_type = XInternAtom(f.dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(f.dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(f.dpy, f.win, False, NoEventMask, &ev);
    XFlush(f.dpy);
    return 0;
}

}  // namespace

// A window that went away between two looks is not a reason to stop looking.
int ignora_errori(Display*, XErrorEvent*) { return 0; }

// Waits for the window to be on the screen, as a window just made may not be yet.
int dove(Finestra& f)
{
    std::vector<uint8_t> px;
    int cx, cy;
    for (int i = 0; !fotografa(f, px, cx, cy); i++) {
        if (i == 200) {
            std::fprintf(stderr, "ligar-finestra: la finestra non si vede\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::printf("%d %d %d\n", f.scala, f.ox, f.oy);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: ligar-finestra confronta|dove|chiudi FINESTRA ...\n");
        return 2;
    }
    Finestra f;
    f.dpy = XOpenDisplay(nullptr);
    if (!f.dpy) {
        std::fprintf(stderr, "ligar-finestra: nessun display\n");
        return 2;
    }
    XSetErrorHandler(ignora_errori);
    f.win = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    std::string cmd = argv[1];
    int r = 2;
    if (cmd == "confronta" && argc >= 5)
        r = confronta(f, argv[3], std::atof(argv[4]), argc > 5 ? argv[5] : nullptr);
    else if (cmd == "dove")
        r = dove(f);
    else if (cmd == "chiudi")
        r = chiudi(f);
    XCloseDisplay(f.dpy);
    return r;
}
