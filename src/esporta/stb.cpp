// The two header-only pieces the shared pictures are made with: the TrueType
// rasteriser and the PNG writer. Built on their own, without our warnings
// and without contracting multiplications and additions, so that the
// rasteriser's arithmetic is the same on every compiler and machine.
#define STB_TRUETYPE_IMPLEMENTATION
#include "esporta/stb.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace stb {

bool font_init(stbtt_fontinfo* info, const unsigned char* data) { return stbtt_InitFont(info, data, 0) != 0; }
int glyph(const stbtt_fontinfo* info, int codepoint) { return stbtt_FindGlyphIndex(info, codepoint); }
void metrics(const stbtt_fontinfo* info, int* ascent, int* descent, int* units_per_em)
{
    int gap;
    stbtt_GetFontVMetrics(info, ascent, descent, &gap);
    *units_per_em = ttUSHORT(info->data + info->head + 18);
}
int advance(const stbtt_fontinfo* info, int g)
{
    int adv, lsb;
    stbtt_GetGlyphHMetrics(info, g, &adv, &lsb);
    return adv;
}
int kerning(const stbtt_fontinfo* info, int g1, int g2) { return stbtt_GetGlyphKernAdvance(info, g1, g2); }
unsigned char* bitmap(const stbtt_fontinfo* info, float scale, float shift_x, int g, int* w, int* h, int* x0, int* y0)
{
    return stbtt_GetGlyphBitmapSubpixel(info, scale, scale, shift_x, 0.0f, g, w, h, x0, y0);
}
void free_bitmap(unsigned char* b) { stbtt_FreeBitmap(b, nullptr); }
bool write_png(void (*write)(void*, void*, int), void* context, int w, int h, const unsigned char* rgb)
{
    return stbi_write_png_to_func(write, context, w, h, 3, rgb, w * 3) != 0;
}

}  // namespace stb
