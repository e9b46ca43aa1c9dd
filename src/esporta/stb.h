// What the shared pictures use of the header-only rasteriser and PNG writer,
// so that only stb.cpp compiles them.
#pragma once

#include <stb/stb_truetype.h>

namespace stb {

bool font_init(stbtt_fontinfo* info, const unsigned char* data);
int glyph(const stbtt_fontinfo* info, int codepoint);
void metrics(const stbtt_fontinfo* info, int* ascent, int* descent, int* units_per_em);
int advance(const stbtt_fontinfo* info, int glyph);
int kerning(const stbtt_fontinfo* info, int glyph1, int glyph2);
// The glyph's coverage, 0 .. 255 a pixel, w × h from (x0, y0) off the pen;
// freed with free_bitmap. Null for a glyph without ink.
unsigned char* bitmap(const stbtt_fontinfo* info, float scale, float shift_x, int glyph, int* w, int* h, int* x0,
                      int* y0);
void free_bitmap(unsigned char* b);
bool write_png(void (*write)(void*, void*, int), void* context, int w, int h, const unsigned char* rgb);

}  // namespace stb
