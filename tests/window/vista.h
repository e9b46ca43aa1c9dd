// The real window seen from outside, as the X server shows it: where the
// program's picture lies in it and its pixels as colour indices. Shared by the
// window test and the benchmarks that time the window.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace vista {

constexpr int NON_NOSTRO = 255;  // a colour that is not in the palette

struct Finestra {
    Display* dpy = nullptr;
    Window win = 0;
    int scala = 1, ox = 0, oy = 0;
};

// Where the picture is: the largest whole scale that fits, centred. False
// while the window is not on the screen.
bool misura(Finestra& f);

// The logical pixels (x0, y0) .. (x0 + w - 1, y0 + h - 1) of the picture as
// colour indices, row by row, each read at the middle of its square.
bool leggi(Finestra& f, int x0, int y0, int w, int h, std::vector<uint8_t>& px);

// The whole picture, and where the pointer is on it.
bool fotografa(Finestra& f, std::vector<uint8_t>& px, int& cur_x, int& cur_y);

// The 8 x 8 cell at (x, y) read as a character of the program's bitmap font
// drawn in colour `colore`: the first byte from `candidati` whose glyph it
// shows exactly, else 0.
uint8_t carattere(const std::vector<uint8_t>& cella, int colore, const char* candidati);

}  // namespace vista
