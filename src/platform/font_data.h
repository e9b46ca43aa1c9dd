// The glyph tables that the build generates from the Debian font packages
// (tools/fontgen); text.cpp is their only reader.
#pragma once

#include <cstdint>

namespace plat::fontdata {

// Code page 437 bitmaps, one row per byte, bit 7 leftmost.
extern const uint8_t vga8[256][8];
extern const uint8_t vga16[256][16];

// A stroked glyph: its left and right extents (the advance is their
// difference) and its vertices, pairs (x, y) in font units with y downwards;
// a pair whose x is pen_up lifts the pen between two strokes.
constexpr int8_t pen_up = -128;

struct StrokedGlyph {
    int8_t left, right;
    uint16_t first;  // index of its first pair in the font's points
    uint16_t count;  // pairs, pen-ups included
};

struct StrokedFont {
    // The rows that every glyph's ink lies within, accents and descenders
    // included: the text box is these rows scaled.
    int8_t top, bottom;
    const StrokedGlyph* glyphs;  // 256, indexed by code page 437 byte
    const int8_t* points;
    // Whether the strokes are drawn two or three times side by side (the
    // triplex face), which a wider pen fills in at large sizes.
    bool multi_stroke;
};

// Triplex, small, sans-serif: the graphics library's fonts 1, 2 and 3.
extern const StrokedFont stroked[3];

}  // namespace plat::fontdata
