// Text drawing internals shared by the graphics library and its fonts.
#pragma once

#include <cstdint>

namespace plat::text {

// The stroked scale of a font at a character size, in pixels per font unit.
double stroked_scale(int font, int charsize);

// Width and height in pixels of a text in the given font and size (horizontal).
int width(int font, int charsize, const char* text);
int height(int font, int charsize);

// Draws a text whose unrotated box has its top-left corner at screen (x, y),
// in the given direction, through the supplied pixel plotter.
using Plot = void (*)(int x, int y, void* ctx);
void draw(int font, int charsize, int direction, int x, int y, const char* text, Plot plot, void* ctx);

// The same straight into a framebuffer, in one colour, clipped to
// (x0, y0)-(x1, y1); left, top, right and bottom are set to a box, inside
// the clip, that holds every pixel written (left > right or top > bottom
// when none can have been).
struct Frame {
    uint8_t* pixels;
    int stride;
    int x0, y0, x1, y1;
    uint8_t colour;
    void (*observer)(int x, int y, int len, bool vertical);
    int left, top, right, bottom;
};
void draw(int font, int charsize, int direction, int x, int y, const char* text, Frame& frame);

// The 8 x 8 glyph of a code page 437 byte, one row per byte, bit 7 leftmost.
const uint8_t* glyph8x8(uint8_t ch);
// The 8 x 16 console glyph.
const uint8_t* glyph8x16(uint8_t ch);

}  // namespace plat::text
