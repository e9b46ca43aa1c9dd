/*
 * Encodes one-byte colour indices through libpng, with header and palette written ahead of the
 * rows and a single exit for libpng's errors.
 */
#include <png.h>

#include "platform/host_calls.h"

namespace plat {

bool write_png(std::FILE* f, const uint8_t* pixels, int w, int h)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in any later call jumps back here with a nonzero setjmp, so this branch frees
    // both structs for early and late failures alike.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color pal[16];
    for (int i = 0; i < 16; i++) {
        uint32_t rgb = palette_rgb(i);
        // The casts keep the low byte: 0xAA5500 gives red 0xAA, green 0x55, blue 0.
        pal[i].red = static_cast<png_byte>(rgb >> 16);
        pal[i].green = static_cast<png_byte>(rgb >> 8);
        pal[i].blue = static_cast<png_byte>(rgb);
    }
    png_set_PLTE(png, info, pal, 16);
    png_write_info(png, info);
    for (int y = 0; y < h; y++)
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<std::ptrdiff_t>(y) * w));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(f) == 0 && !std::ferror(f);
}

}  // namespace plat
