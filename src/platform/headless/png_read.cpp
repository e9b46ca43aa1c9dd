/*
 * Reads an 8-bit palette PNG through libpng and hands back its raw colour indices, without
 * consulting the file's palette.
 */
#include "platform/headless/png_io.h"

#include <png.h>

#include <cstdio>

#include "platform/host_calls.h"

namespace headless {

bool read_png(const std::string& path, std::vector<uint8_t>& pixels, int& w, int& h)
{
    std::FILE* f = plat::os::open_stream(path.c_str(), "r");
    if (!f)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so a damaged file met in a later
    // call ends here, with both structs freed and the file closed.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    // At 8 bits an index takes one byte, so a row of w pixels fills w bytes of the buffer.
    bool ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    if (ok) {
        w = static_cast<int>(png_get_image_width(png, info));
        h = static_cast<int>(png_get_image_height(png, info));
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        for (int y = 0; y < h; y++)
            png_read_row(png, pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w), nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

}  // namespace headless
