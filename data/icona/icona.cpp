// The program's icon, drawn with its own graphics library in its own 16
// colours: the standings chart (blue bars, the highlighted team's red, on the
// green of the chart's screen) in a light grey panel raised as the program's
// buttons are. Each size is drawn anew, so that the small ones stay sharp.
//
//   ligar-icona png FOLDER       FOLDER/NxN/apps/ligar.png for every size
//   ligar-icona sorgente FILE    the window's icon as a C++ table
//   ligar-icona ico FILE         the icon of the Windows program, every size in one file
//   ligar-icona sito FOLDER      FOLDER/icona-N.png, the sizes a web app's manifest names
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png_io.h"
#include "platform/sdl/window_icon.h"

namespace {

constexpr int SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

void draw(int n)
{
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(0, 0, n - 1, n - 1);
    // The raised edge: light from the top left.
    int edge = std::max(1, n / 32);
    for (int k = 0; k < edge; k++) {
        setcolor(WHITE);
        line(k, k, n - 1 - k, k);
        line(k, k, k, n - 1 - k);
        setcolor(DARKGRAY);
        line(k, n - 1 - k, n - 1 - k, n - 1 - k);
        line(n - 1 - k, k, n - 1 - k, n - 1 - k);
    }
    int m = edge + std::max(1, n / 14);
    setfillstyle(SOLID_FILL, GREEN);
    bar(m, m, n - 1 - m, n - 1 - m);
    if (n >= 32) {
        // The chart's field sunk into the panel.
        setcolor(DARKGRAY);
        line(m - 1, m - 1, n - m, m - 1);
        line(m - 1, m - 1, m - 1, n - m);
        setcolor(WHITE);
        line(m - 1, n - m, n - m, n - m);
        line(n - m, m - 1, n - m, n - m);
    }
    int w = n - 2 * m;
    int gap = std::max(1, w / 12);
    int bw = (w - 5 * gap) / 4;
    int depth = n >= 32 ? std::max(1, bw / 4) : 0;
    int base = n - 1 - m - gap;
    int room = base - (m + gap + depth);
    const int share[4] = {100, 78, 60, 40};
    int x = m + gap + (w - 5 * gap - 4 * bw) / 2;
    for (int i = 0; i < 4; i++) {
        int colour = i == 1 ? RED : BLUE;
        setcolor(colour);
        setfillstyle(SOLID_FILL, colour);
        int top = base - room * share[i] / 100;
        if (depth)
            bar3d(x, top, x + bw - 1 - depth, base, depth, 1);
        else
            bar(x, top, x + bw - 1, base);
        x += bw + gap;
    }
}

std::vector<uint8_t> picture(int n)
{
    std::vector<uint8_t> px(static_cast<size_t>(n) * static_cast<size_t>(n));
    headless::HeadlessHost host;
    host.run({}, [&] {
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, "");
        draw(n);
        for (int y = 0; y < n; y++)
            std::memcpy(&px[static_cast<size_t>(y * n)], plat::framebuffer() + y * SCREEN_W, static_cast<size_t>(n));
        closegraph();
        return 0;
    });
    return px;
}

bool write_source(const char* path)
{
    std::vector<uint8_t> px = picture(sdl::WINDOW_ICON_SIZE);
    std::string s = "// Made by ligar-icona: the window's icon, one colour index a pixel.\n"
                    "#include \"platform/sdl/window_icon.h\"\n\nnamespace sdl {\n\n"
                    "const unsigned char window_icon[WINDOW_ICON_SIZE * WINDOW_ICON_SIZE] = {\n";
    for (size_t i = 0; i < px.size(); i++)
        s += std::to_string(px[i]) + (i % 32 == 31 ? ",\n" : ",");
    s += "};\n\n}  // namespace sdl\n";
    std::FILE* f = std::fopen(path, "w");
    if (!f)
        return false;
    bool ok = std::fwrite(s.data(), 1, s.size(), f) == s.size();
    return std::fclose(f) == 0 && ok;
}

constexpr int ICO_SIZES[] = {16, 24, 32, 48, 64, 256};

void put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}

void put32(std::string& s, uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// One size as an icon's image: a bitmap of 32 bits a pixel, bottom-up, all
// of it opaque, then its mask (all zero: nothing shows through).
std::string ico_image(int n)
{
    std::vector<uint8_t> px = picture(n);
    int mask_row = (n + 31) / 32 * 4;
    std::string s;
    put32(s, 40);
    put32(s, static_cast<uint32_t>(n));
    put32(s, static_cast<uint32_t>(2 * n));  // the picture and its mask
    put16(s, 1);
    put16(s, 32);
    put32(s, 0);
    put32(s, static_cast<uint32_t>(n * n * 4 + mask_row * n));
    for (int i = 0; i < 4; i++)
        put32(s, 0);
    for (int y = n - 1; y >= 0; y--)
        for (int x = 0; x < n; x++) {
            uint32_t rgb = plat::palette_rgb(px[static_cast<size_t>(y * n + x)] & 0x0F);
            put32(s, 0xFF000000u | rgb);  // blue, green, red, alpha
        }
    s.append(static_cast<size_t>(mask_row * n), '\0');
    return s;
}

bool write_ico(const char* path)
{
    constexpr int count = sizeof ICO_SIZES / sizeof ICO_SIZES[0];
    std::string head, images;
    put16(head, 0);
    put16(head, 1);  // an icon
    put16(head, count);
    uint32_t offset = 6 + 16 * count;
    for (int n : ICO_SIZES) {
        std::string img = ico_image(n);
        head += static_cast<char>(n == 256 ? 0 : n);
        head += static_cast<char>(n == 256 ? 0 : n);
        head += '\0';  // no palette
        head += '\0';
        put16(head, 1);
        put16(head, 32);
        put32(head, static_cast<uint32_t>(img.size()));
        put32(head, offset + static_cast<uint32_t>(images.size()));
        images += img;
    }
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(images.data(), 1, images.size(), f) == images.size();
    return std::fclose(f) == 0 && ok;
}

// The sizes browsers ask of an installed page. The screen is 480 pixels
// high, so 512 is 256 drawn with each pixel doubled, as the program's own
// pixels are on a large screen.
bool write_site(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return false;
    for (auto [n, scale] : {std::pair{32, 1}, {192, 1}, {256, 2}}) {
        std::vector<uint8_t> px = picture(n);
        int m = n * scale;
        std::vector<uint8_t> big(static_cast<size_t>(m) * static_cast<size_t>(m));
        for (int y = 0; y < m; y++)
            for (int x = 0; x < m; x++)
                big[static_cast<size_t>(y * m + x)] = px[static_cast<size_t>(y / scale * n + x / scale)];
        if (!headless::write_png(folder + "/icona-" + std::to_string(m) + ".png", big.data(), m, m))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "sito") == 0) {
        if (write_site(argv[2]))
            return 0;
        std::fprintf(stderr, "ligar-icona: cannot write into %s\n", argv[2]);
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "sorgente") == 0) {
        if (write_source(argv[2]))
            return 0;
        std::fprintf(stderr, "ligar-icona: cannot write %s\n", argv[2]);
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "ico") == 0) {
        if (write_ico(argv[2]))
            return 0;
        std::fprintf(stderr, "ligar-icona: cannot write %s\n", argv[2]);
        return 1;
    }
    if (argc != 3 || std::strcmp(argv[1], "png") != 0) {
        std::fputs("usage: ligar-icona png FOLDER | ligar-icona sorgente FILE | ligar-icona ico FILE | ligar-icona sito FOLDER\n",
                   stderr);
        return 2;
    }
    for (int n : SIZES) {
        std::string file = std::string(argv[2]) + "/" + std::to_string(n) + "x" + std::to_string(n) + "/apps/ligar.png";
        std::error_code ec;
        std::filesystem::create_directories(file.substr(0, file.rfind('/')), ec);
        if (ec || !headless::write_png(file, picture(n).data(), n, n)) {
            std::fprintf(stderr, "ligar-icona: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
