// Reading the pictures back where there is no libpng: libstb-dev's reader
// gives the colours, and each is found again in the program's palette.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <cstdio>

#include "platform/headless/png_io.h"
#include "platform/host_calls.h"

namespace headless {

// Works on the whole file in memory, since the reader is built without stdio.
bool read_png(const std::string& path, std::vector<uint8_t>& pixels, int& w, int& h)
{
    std::FILE* f = plat::os::open_stream(path.c_str(), "r");
    if (!f)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    int comp = 0;
    // The final 3 asks for three bytes a pixel whatever the file stores, which the i * 3 indexing
    // below relies on.
    unsigned char* rgb = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 3);
    if (!rgb)
        return false;
    bool ok = true;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (size_t i = 0; i < pixels.size() && ok; i++) {
        // Packs red, green and blue for comparison with palette_rgb: 0x12, 0x34, 0x56 becomes
        // 0x123456.
        uint32_t c =
            static_cast<uint32_t>(rgb[i * 3]) << 16 | static_cast<uint32_t>(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
        int k = 0;
        // The lowest matching index wins; k reaching 16 means the colour is not in the palette,
        // which stops the outer loop and fails the read.
        while (k < 16 && plat::palette_rgb(k) != c)
            k++;
        ok = k < 16;
        pixels[i] = static_cast<uint8_t>(k);
    }
    stbi_image_free(rgb);
    return ok;
}

}  // namespace headless
