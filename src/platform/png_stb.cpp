// The indexed PNG writer where there is no libpng: the chunks are written
// here, the compression is libstb-dev's. The picture is the same pixels in
// the same palette as libpng writes them; only the compressed bytes differ.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host_calls.h"

namespace plat {

namespace {

uint32_t crc(const unsigned char* p, std::size_t n, uint32_t c = 0xFFFFFFFFu)
{
    for (std::size_t i = 0; i < n; i++) {
        c ^= p[i];
        for (int k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c;
}

void be32(std::vector<unsigned char>& v, uint32_t x)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(static_cast<unsigned char>(x >> s));
}

bool chunk(std::FILE* f, const char* type, const unsigned char* data, std::size_t n)
{
    std::vector<unsigned char> c;
    be32(c, static_cast<uint32_t>(n));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), data, data + n);
    be32(c, crc(c.data() + 4, n + 4) ^ 0xFFFFFFFFu);
    return std::fwrite(c.data(), 1, c.size(), f) == c.size();
}

}  // namespace

bool write_png(std::FILE* f, const uint8_t* pixels, int w, int h)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> head;
    be32(head, static_cast<uint32_t>(w));
    be32(head, static_cast<uint32_t>(h));
    // 8 bits a pixel, a palette, deflate, no filter, no interlace.
    const unsigned char rest[5] = {8, 3, 0, 0, 0};
    head.insert(head.end(), rest, rest + 5);
    unsigned char pal[16 * 3];
    for (int i = 0; i < 16; i++) {
        uint32_t rgb = palette_rgb(i);
        pal[i * 3] = static_cast<unsigned char>(rgb >> 16);
        pal[i * 3 + 1] = static_cast<unsigned char>(rgb >> 8);
        pal[i * 3 + 2] = static_cast<unsigned char>(rgb);
    }
    std::vector<unsigned char> rows;
    rows.reserve(static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; y++) {
        rows.push_back(0);
        const uint8_t* r = pixels + static_cast<std::ptrdiff_t>(y) * w;
        rows.insert(rows.end(), r, r + w);
    }
    int n = 0;
    unsigned char* z = stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &n, 8);
    if (!z)
        return false;
    bool ok = std::fwrite(signature, 1, 8, f) == 8 && chunk(f, "IHDR", head.data(), head.size()) &&
              chunk(f, "PLTE", pal, sizeof pal) && chunk(f, "IDAT", z, static_cast<std::size_t>(n)) &&
              chunk(f, "IEND", nullptr, 0);
    std::free(z);
    return ok && std::fflush(f) == 0 && !std::ferror(f);
}

}  // namespace plat
