/*
 * Turns a live X window back into palette indices: the geometry comes from the window's current
 * size, the pixels from XGetImage. fotografa runs misura before leggi, because leggi relies on the
 * scale and offsets that misura stores in the Finestra. carattere needs no X server and works on
 * pixels already read.
 */
#include "vista.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "platform/text.h"

namespace vista {

namespace {

int spostamento(unsigned long mask)
{
    // 0xFF00 gives 8; testing the mask itself ends the loop for an empty one.
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        s++;
    }
    return s;
}

}  // namespace

bool misura(Finestra& f)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(f.dpy, f.win, &a) || a.map_state != IsViewable)
        return false;
    // For a 640 x 480 picture, a 1300 x 1000 window gives scale 2 and offsets 10 and 20. The floor
    // of 1 keeps later divisions by the scale valid.
    f.scala = std::max(1, std::min(a.width / SCREEN_W, a.height / SCREEN_H));
    f.ox = (a.width - SCREEN_W * f.scala) / 2;
    f.oy = (a.height - SCREEN_H * f.scala) / 2;
    return true;
}

bool leggi(Finestra& f, int x0, int y0, int w, int h, std::vector<uint8_t>& px)
{
    // Off-screen parts raise BadMatch, so null is seen here only if the error handler returns.
    XImage* img = XGetImage(f.dpy, f.win, f.ox + x0 * f.scala, f.oy + y0 * f.scala, static_cast<unsigned>(w * f.scala),
                            static_cast<unsigned>(h * f.scala), AllPlanes, ZPixmap);
    if (!img)
        return false;
    int rs = spostamento(img->red_mask), gs = spostamento(img->green_mask), bs = spostamento(img->blue_mask);
    px.assign(static_cast<size_t>(w * h), NON_NOSTRO);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned long p = XGetPixel(img, x * f.scala + f.scala / 2, y * f.scala + f.scala / 2);
            // Channels are not rescaled, so a palette match needs 8-bit masks.
            uint32_t rgb = static_cast<uint32_t>(((p & img->red_mask) >> rs) << 16 |
                                                 ((p & img->green_mask) >> gs) << 8 | ((p & img->blue_mask) >> bs));
            for (int i = 0; i < 16; i++)
                if (plat::palette_rgb(i) == rgb) {
                    px[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(i);
                    break;
                }
        }
    XDestroyImage(img);
    return true;
}

bool fotografa(Finestra& f, std::vector<uint8_t>& px, int& cur_x, int& cur_y)
{
    if (!misura(f) || !leggi(f, 0, 0, SCREEN_W, SCREEN_H, px))
        return false;
    Window root, child;
    int rx, ry, wx, wy;
    unsigned mask;
    // Stays this far off when the pointer is on another X screen.
    cur_x = cur_y = -1000;
    if (XQueryPointer(f.dpy, f.win, &root, &child, &rx, &ry, &wx, &wy, &mask)) {
        cur_x = (wx - f.ox) / f.scala;
        cur_y = (wy - f.oy) / f.scala;
    }
    return true;
}

uint8_t carattere(const std::vector<uint8_t>& cella, int colore, const char* candidati)
{
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(candidati); *c; c++) {
        const uint8_t* g = plat::text::glyph8x8(*c);
        bool uguale = true;
        // Bit 7 is the leftmost column; colours other than colore count as background.
        for (int r = 0; r < 8 && uguale; r++)
            for (int k = 0; k < 8 && uguale; k++)
                uguale = ((g[r] >> (7 - k)) & 1) == (cella[static_cast<size_t>(r * 8 + k)] == colore);
        if (uguale)
            return *c;
    }
    return 0;
}

}  // namespace vista
