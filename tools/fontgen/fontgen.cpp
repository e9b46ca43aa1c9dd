// Turns the installed Debian console and Hershey fonts into the glyph tables
// that the program embeds, so that no font file is read at run time.
//
// ligar_fontgen OUT_DIR VGA8 VGA8_BOX VGA16 VGA16_BOX TRIPLEX SMALL SANS
//
// VGA8 and VGA16 are PSF1 console fonts with a Unicode table, looked up for
// every code page 437 byte; the *_BOX fonts give the double-line box-drawing
// characters, which the base fonts draw with single lines. TRIPLEX, SMALL and
// SANS are Hershey .jhf files. Writes font_bitmaps.cpp and font_strokes.cpp.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace {

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "ligar_fontgen: %s\n", why.c_str());
    std::exit(1);
}

std::vector<uint8_t> read_gzip(const std::string& path)
{
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f)
        fail("cannot open " + path);
    std::vector<uint8_t> data;
    uint8_t buf[8192];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        data.insert(data.end(), buf, buf + n);
    bool broken = n < 0;
    gzclose(f);
    if (broken)
        fail("cannot read " + path);
    return data;
}

// ---------------------------------------------------------------- bitmaps

struct Psf {
    int height = 0;
    std::vector<std::vector<uint8_t>> glyphs;
    std::map<char32_t, size_t> by_codepoint;

    const std::vector<uint8_t>* find(char32_t cp) const
    {
        auto it = by_codepoint.find(cp);
        return it == by_codepoint.end() ? nullptr : &glyphs[it->second];
    }
};

Psf read_psf1(const std::string& path, int want_height)
{
    std::vector<uint8_t> d = read_gzip(path);
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04)
        fail(path + " is not a PSF1 font");
    int mode = d[2];
    Psf psf;
    psf.height = d[3];
    if (psf.height != want_height)
        fail(path + " has glyphs " + std::to_string(psf.height) + " rows high, not " + std::to_string(want_height));
    if (!(mode & 0x02))
        fail(path + " has no Unicode table");
    size_t count = (mode & 0x01) ? 512 : 256;
    size_t pos = 4;
    if (d.size() < pos + count * static_cast<size_t>(psf.height))
        fail(path + " is cut short");
    for (size_t i = 0; i < count; i++, pos += static_cast<size_t>(psf.height))
        psf.glyphs.emplace_back(d.begin() + static_cast<long>(pos), d.begin() + static_cast<long>(pos) + psf.height);
    // Per glyph: its code points, then 0xFFFE and sequences we do not need,
    // then 0xFFFF. The first glyph that claims a code point keeps it.
    for (size_t i = 0; i < count; i++) {
        bool in_sequence = false;
        for (;;) {
            if (pos + 2 > d.size())
                fail(path + ": the Unicode table is cut short");
            unsigned u = d[pos] | (d[pos + 1] << 8);
            pos += 2;
            if (u == 0xFFFF)
                break;
            if (u == 0xFFFE)
                in_sequence = true;
            else if (!in_sequence)
                psf.by_codepoint.emplace(static_cast<char32_t>(u), i);
        }
    }
    return psf;
}

bool blank(const std::vector<uint8_t>& g)
{
    return std::all_of(g.begin(), g.end(), [](uint8_t r) { return r == 0; });
}

// Neither console font has these; drawn by us in the manner of the others.
struct HandGlyph {
    char32_t cp;
    const char* rows[8];
};
const HandGlyph hand_drawn[] = {
    {0x25BA, {"#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......", "........"}},  // ►
    {0x25C4, {"......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.", "........"}},  // ◄
    {0x20A7, {"###.....", "#..#....", "#..#.#..", "###.###.", "#....#..", "#....#.#", "#.....#.", "........"}},  // ₧
    {0x2310, {"........", "........", "........", ".######.", ".##.....", ".##.....", "........", "........"}},  // ⌐
    {0x221E, {"........", "........", ".##..##.", "#..##..#", "#..##..#", ".##..##.", "........", "........"}},  // ∞
    {0x2229, {"........", "..####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "........"}},  // ∩
    {0x2261, {"........", ".######.", "........", ".######.", "........", ".######.", "........", "........"}},  // ≡
    {0x2302, {"........", "...#....", "..###...", ".##.##..", "##...##.", "##...##.", "#######.", "........"}},  // ⌂
};

std::vector<uint8_t> hand_glyph(char32_t cp)
{
    for (const HandGlyph& h : hand_drawn) {
        if (h.cp != cp)
            continue;
        std::vector<uint8_t> g(8, 0);
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 8; c++)
                if (h.rows[r][c] == '#')
                    g[static_cast<size_t>(r)] |= static_cast<uint8_t>(0x80 >> c);
        return g;
    }
    return {};
}

bool double_line_box(char32_t cp) { return cp >= 0x2550 && cp <= 0x256C; }

// The box characters that join single and double lines. The 8 x 8 box font
// draws them with thinner lines than its own double lines and than the base
// font's single ones, so that a frame shows notches wherever they meet; we
// build them from those lines instead, measured in the fonts themselves.
struct MixedBox {
    char32_t cp;
    bool up, down, left, right;
    bool vertical_double;  // else the horizontal arms are the double ones
};
const MixedBox mixed_boxes[] = {
    {0x2552, false, true, false, true, false}, {0x2553, false, true, false, true, true},  // ╒ ╓
    {0x2555, false, true, true, false, false}, {0x2556, false, true, true, false, true},  // ╕ ╖
    {0x2558, true, false, false, true, false}, {0x2559, true, false, false, true, true},  // ╘ ╙
    {0x255B, true, false, true, false, false}, {0x255C, true, false, true, false, true},  // ╛ ╜
    {0x255E, true, true, false, true, false},  {0x255F, true, true, false, true, true},   // ╞ ╟
    {0x2561, true, true, true, false, false},  {0x2562, true, true, true, false, true},   // ╡ ╢
    {0x2564, false, true, true, true, false},  {0x2565, false, true, true, true, true},   // ╤ ╥
    {0x2567, true, false, true, true, false},  {0x2568, true, false, true, true, true},   // ╧ ╨
    {0x256A, true, true, true, true, false},   {0x256B, true, true, true, true, true},    // ╪ ╫
};

// Runs of set bits: the lines of a line glyph, as [first, last] indices.
std::vector<std::pair<int, int>> runs(const std::vector<bool>& set)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < static_cast<int>(set.size()); i++)
        if (set[static_cast<size_t>(i)] && (i == 0 || !set[static_cast<size_t>(i - 1)]))
            out.push_back({i, i});
        else if (set[static_cast<size_t>(i)])
            out.back().second = i;
    return out;
}

struct BoxLines {
    std::vector<std::pair<int, int>> v1, v2, h1, h2;  // columns / rows of single and double lines
};

BoxLines measure_box_lines(const Psf& base, const Psf& box, int height)
{
    auto columns = [&](const Psf& f, char32_t cp) {
        const std::vector<uint8_t>* g = f.find(cp);
        if (!g)
            fail("the console font has no line glyph to build the box characters from");
        std::vector<bool> set(8);
        for (int c = 0; c < 8; c++)
            set[static_cast<size_t>(c)] = ((*g)[static_cast<size_t>(height / 2)] >> (7 - c)) & 1;
        return runs(set);
    };
    auto rows = [&](const Psf& f, char32_t cp) {
        const std::vector<uint8_t>* g = f.find(cp);
        if (!g)
            fail("the console font has no line glyph to build the box characters from");
        std::vector<bool> set(static_cast<size_t>(height));
        for (int r = 0; r < height; r++)
            set[static_cast<size_t>(r)] = (*g)[static_cast<size_t>(r)] != 0;
        return runs(set);
    };
    BoxLines l{columns(base, 0x2502), columns(box, 0x2551), rows(base, 0x2500), rows(box, 0x2550)};
    if (l.v1.size() != 1 || l.h1.size() != 1 || l.v2.size() != 2 || l.h2.size() != 2)
        fail("the console fonts' line glyphs are not single and double lines");
    return l;
}

// Each arm runs from its edge to the lines it meets: to the near one of a
// double line that goes on through, else across the whole of the lines, so
// that a corner or a T closes; where both directions go through, everything
// runs the full length.
std::vector<uint8_t> build_mixed_box(const MixedBox& m, const BoxLines& l, int height)
{
    const auto& vl = m.vertical_double ? l.v2 : l.v1;
    const auto& hl = m.vertical_double ? l.h1 : l.h2;
    bool v_through = m.up && m.down, h_through = m.left && m.right, cross = v_through && h_through;
    int last_col = 7, last_row = height - 1;
    int right_from = cross ? 0 : (v_through && m.vertical_double) ? vl[1].first : vl.front().first;
    int left_to = cross ? last_col : (v_through && m.vertical_double) ? vl[0].second : vl.back().second;
    int down_from = cross ? 0 : (h_through && !m.vertical_double) ? hl[1].first : hl.front().first;
    int up_to = cross ? last_row : (h_through && !m.vertical_double) ? hl[0].second : hl.back().second;
    std::vector<uint8_t> g(static_cast<size_t>(height), 0);
    auto fill = [&](int r0, int r1, int c0, int c1) {
        for (int r = r0; r <= r1; r++)
            for (int c = c0; c <= c1; c++)
                g[static_cast<size_t>(r)] |= static_cast<uint8_t>(0x80 >> c);
    };
    for (auto [c0, c1] : vl) {
        if (m.up)
            fill(0, up_to, c0, c1);
        if (m.down)
            fill(down_from, last_row, c0, c1);
    }
    for (auto [r0, r1] : hl) {
        if (m.left)
            fill(r0, r1, 0, left_to);
        if (m.right)
            fill(r0, r1, right_from, last_col);
    }
    return g;
}

// One glyph per code page 437 byte: the base font, the box font for the
// double lines (and for what the base lacks), the single-and-double box
// characters built as above, our own table; an 8 x 16 glyph
// that neither console font has is the 8 x 8 one with its rows doubled.
std::vector<std::vector<uint8_t>> code_page(const Psf& base, const Psf& box, int height,
                                            const std::vector<std::vector<uint8_t>>* eight)
{
    std::vector<std::vector<uint8_t>> out(256);
    BoxLines lines = measure_box_lines(base, box, height);
    for (int b = 0; b < 256; b++) {
        char32_t cp = plat::cp437_codepoint(static_cast<uint8_t>(b));
        const std::vector<uint8_t>* g = nullptr;
        std::vector<uint8_t> built;
        for (const MixedBox& m : mixed_boxes)
            if (m.cp == cp) {
                built = build_mixed_box(m, lines, height);
                g = &built;
            }
        if (!g && double_line_box(cp))
            g = box.find(cp);
        if (!g)
            g = base.find(cp);
        if (!g)
            g = box.find(cp);
        if (g) {
            out[static_cast<size_t>(b)] = *g;
        } else if (height == 8) {
            out[static_cast<size_t>(b)] = hand_glyph(cp);
        } else if (eight) {
            const std::vector<uint8_t>& small = (*eight)[static_cast<size_t>(b)];
            for (uint8_t row : small) {
                out[static_cast<size_t>(b)].push_back(row);
                out[static_cast<size_t>(b)].push_back(row);
            }
        }
        if (out[static_cast<size_t>(b)].empty())
            out[static_cast<size_t>(b)].assign(static_cast<size_t>(height), 0);
        // Every byte but NUL, the blank and the no-break space draws something.
        if (b != 0 && b != 0x20 && b != 0xFF && blank(out[static_cast<size_t>(b)])) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X", b);
            fail(std::string("no ") + std::to_string(height) + "-row glyph for code page 437 byte 0x" + hex);
        }
    }
    return out;
}

void write_bitmaps(std::ostream& o, const char* name, const std::vector<std::vector<uint8_t>>& glyphs, int height)
{
    o << "const uint8_t " << name << "[256][" << height << "] = {\n";
    for (size_t b = 0; b < 256; b++) {
        o << "    {";
        for (int r = 0; r < height; r++) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", glyphs[b][static_cast<size_t>(r)]);
            o << (r ? ", " : "") << hex;
        }
        char tag[16];
        std::snprintf(tag, sizeof tag, "0x%02zX", b);
        o << "},  // " << tag << "\n";
    }
    o << "};\n";
}

// ---------------------------------------------------------------- strokes

using Stroke = std::vector<std::pair<int, int>>;

struct Stroked {
    int left = 0, right = 0;
    std::vector<Stroke> strokes;
};

std::pair<int, int> ink_x(const Stroked& g)
{
    int lo = 127, hi = -127;
    for (const Stroke& s : g.strokes)
        for (auto& p : s) {
            lo = std::min(lo, p.first);
            hi = std::max(hi, p.first);
        }
    return {lo, hi};
}

// A .jhf glyph: 5 columns of glyph number, 3 of vertex count, then the pairs,
// each coordinate a character less 'R'; the first pair is the left and right
// extent, " R" lifts the pen. Long glyphs may go on over following lines.
std::vector<Stroked> read_jhf(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        fail("cannot open " + path);
    std::vector<Stroked> glyphs;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos)
            continue;
        if (line.size() < 10)
            fail(path + ": a glyph line is too short");
        int pairs = std::atoi(line.substr(5, 3).c_str());
        std::string data = line.substr(8);
        std::string more;
        while (data.size() < static_cast<size_t>(2 * pairs) && std::getline(in, more)) {
            while (!more.empty() && (more.back() == '\r' || more.back() == '\n'))
                more.pop_back();
            data += more;
        }
        if (pairs < 1 || data.size() < static_cast<size_t>(2 * pairs))
            fail(path + ": glyph " + std::to_string(glyphs.size()) + " has fewer vertices than it says");
        Stroked g;
        g.left = data[0] - 'R';
        g.right = data[1] - 'R';
        Stroke cur;
        for (int k = 1; k < pairs; k++) {
            char cx = data[static_cast<size_t>(2 * k)], cy = data[static_cast<size_t>(2 * k + 1)];
            if (cx == ' ' && cy == 'R') {
                if (!cur.empty())
                    g.strokes.push_back(cur);
                cur.clear();
            } else {
                cur.emplace_back(cx - 'R', cy - 'R');
            }
        }
        if (!cur.empty())
            g.strokes.push_back(cur);
        // The triplex J comes with both extents on one column; a glyph no
        // wider than its own ink gets the usual two units of room each side.
        auto [lo, hi] = ink_x(g);
        if (!g.strokes.empty() && g.right - g.left <= hi - lo) {
            g.left = std::min(g.left, lo - 2);
            g.right = std::max(g.right, hi + 2);
        }
        glyphs.push_back(g);
    }
    if (glyphs.size() != 96)
        fail(path + " has " + std::to_string(glyphs.size()) + " glyphs, not the 96 of ASCII 32 to 127");
    return glyphs;
}

// Accent strokes, x from the middle of the letter, y in font units. The
// triplex ones are wedges of three strokes like the face's own thick lines;
// the capital's accent sits in the rows above the capitals.
enum Accent { Grave, Acute, Circumflex, Diaeresis, Ring, Tilde, Cedilla };

std::vector<Stroke> slanted_strokes(Accent a, bool capital, bool triplex)
{
    std::vector<Stroke> s;
    int top = capital ? -16 : -12, bottom = capital ? -13 : -8;
    int tip = capital ? -1 : -2;  // x of the lower end, for the grave
    if (triplex) {
        int tops[] = {-2, -1, 0};
        for (int t : tops)
            s.push_back({{t, top}, {-tip, bottom}});
    } else {
        s.push_back({{-2, top}, {-tip, bottom}});
    }
    if (a == Acute)
        for (Stroke& st : s)
            for (auto& p : st)
                p.first = -p.first;
    return s;
}

// The other marks, in the same rows as the grave and the acute (the cedilla
// under the baseline, at 9); the triplex draws each of them twice side by
// side, as its own letters are drawn.
std::vector<Stroke> accent_strokes(Accent a, bool capital, bool triplex)
{
    if (a == Grave || a == Acute)
        return slanted_strokes(a, capital, triplex);
    // Over a capital the marks go to the top rows of the box, clear of the
    // capital's own top at -12 even at the smallest sizes.
    int dy = capital ? -6 : 0;
    std::vector<Stroke> s;
    switch (a) {
    case Circumflex: s.push_back({{-3, -8}, {0, -11}, {3, -8}}); break;
    case Diaeresis:
        s.push_back({{-3, -10}, {-3, -9}});
        s.push_back({{3, -10}, {3, -9}});
        break;
    case Ring:
        s.push_back({{-1, -12}, {1, -12}, {2, -11}, {2, -9}, {1, -8}, {-1, -8}, {-2, -9}, {-2, -11}, {-1, -12}});
        break;
    case Tilde: s.push_back({{-4, -9}, {-3, -10}, {-1, -10}, {1, -9}, {3, -9}, {4, -10}}); break;
    case Cedilla:
        s.push_back({{0, 9}, {0, 11}, {2, 12}, {2, 13}, {0, 14}, {-2, 14}});
        dy = 0;
        break;
    default: break;
    }
    if (capital && a == Ring)  // four rows are too few for a round ring
        s = {{{-1, -16}, {1, -16}, {2, -15}, {2, -14}, {1, -13}, {-1, -13}, {-2, -14}, {-2, -15}, {-1, -16}}};
    else
        for (Stroke& st : s)
            for (auto& p : st)
                p.second += dy;
    if (triplex) {
        size_t n = s.size();
        for (size_t k = 0; k < n; k++) {
            Stroke twin = s[k];
            for (auto& p : twin)
                p.first += 1;
            s.push_back(twin);
        }
    }
    return s;
}

Stroked compose(const Stroked& base, Accent a, bool capital, bool triplex, bool dotless)
{
    Stroked g = base;
    if (dotless)  // the dot of the i gives way to the accent
        std::erase_if(g.strokes, [](const Stroke& s) {
            return std::all_of(s.begin(), s.end(), [](auto& p) { return p.second <= -8; });
        });
    auto [lo, hi] = ink_x(g);
    int cx = (lo + hi) / 2;
    for (Stroke s : accent_strokes(a, capital, triplex)) {
        for (auto& p : s)
            p.first += cx;
        g.strokes.push_back(s);
    }
    return g;
}

// The f with a hook, from the f: its stem goes on under the baseline and
// curls to the left, as the descenders of the face do.
Stroked florin(const Stroked& f, bool triplex)
{
    Stroked g = f;
    std::pair<int, int> bottom{0, -128};
    for (const Stroke& st : f.strokes)
        for (auto& p : st)
            if (p.second > bottom.second)
                bottom = p;
    auto [x, y] = bottom;
    Stroke hook = {{x, y}, {x, y + 4}, {x - 1, y + 6}, {x - 3, y + 7}, {x - 5, y + 6}};
    g.strokes.push_back(hook);
    if (triplex) {
        for (auto& p : hook)
            p.first += 1;
        g.strokes.push_back(hook);
    }
    g.left = std::min(g.left, x - 7);  // the curl takes room before the letter
    return g;
}

// Two letters drawn as one, the second overlapping the first's last stroke,
// with a little more room after it than the second letter has alone, so that
// rounding at the smallest sizes keeps its ink inside the measured text.
Stroked ligature(const Stroked& first, const Stroked& second)
{
    Stroked g = first;
    int shift = ink_x(first).second - ink_x(second).first - 2;
    for (Stroke s : second.strokes) {
        for (auto& p : s)
            p.first += shift;
        g.strokes.push_back(s);
    }
    g.right = second.right + shift + 2;
    return g;
}

// The 256 code page 437 glyphs of one stroked font: ASCII from the font, the
// letters of 128 to 165 composed from their base letters (the names of teams
// and towns carry them), and the degree sign. Bytes with no glyph
// here (the signs of the upper half, the control pictures) draw nothing but
// take the room of a blank, so that a text keeps its length.
std::vector<Stroked> stroked_code_page(const std::vector<Stroked>& jhf, const Stroked& degree, bool triplex)
{
    const Stroked& space = jhf[0];
    std::vector<Stroked> out(256, Stroked{space.left, space.right, {}});
    for (int c = 32; c < 127; c++)
        out[static_cast<size_t>(c)] = jhf[static_cast<size_t>(c - 32)];
    auto letter = [&](char c) -> const Stroked& { return jhf[static_cast<size_t>(c - 32)]; };
    struct Accented {
        uint8_t byte;
        char base;
        Accent accent;
    };
    const Accented accented[] = {
        {0x80, 'C', Cedilla},    {0x81, 'u', Diaeresis},  {0x82, 'e', Acute},     {0x83, 'a', Circumflex},
        {0x84, 'a', Diaeresis},  {0x85, 'a', Grave},      {0x86, 'a', Ring},      {0x87, 'c', Cedilla},
        {0x88, 'e', Circumflex}, {0x89, 'e', Diaeresis},  {0x8A, 'e', Grave},     {0x8B, 'i', Diaeresis},
        {0x8C, 'i', Circumflex}, {0x8D, 'i', Grave},      {0x8E, 'A', Diaeresis}, {0x8F, 'A', Ring},
        {0x90, 'E', Acute},      {0x93, 'o', Circumflex}, {0x94, 'o', Diaeresis}, {0x95, 'o', Grave},
        {0x96, 'u', Circumflex}, {0x97, 'u', Grave},      {0x98, 'y', Diaeresis}, {0x99, 'O', Diaeresis},
        {0x9A, 'U', Diaeresis},  {0xA0, 'a', Acute},      {0xA1, 'i', Acute},     {0xA2, 'o', Acute},
        {0xA3, 'u', Acute},      {0xA4, 'n', Tilde},      {0xA5, 'N', Tilde},
    };
    for (const Accented& a : accented) {
        bool capital = a.base >= 'A' && a.base <= 'Z';
        out[a.byte] = compose(letter(a.base), a.accent, capital, triplex, a.base == 'i');
    }
    out[0x91] = ligature(letter('a'), letter('e'));  // æ
    out[0x92] = ligature(letter('A'), letter('E'));  // Æ
    out[0x9F] = florin(letter('f'), triplex);        // ƒ
    out[0xF8] = degree;                              // °
    return out;
}

void write_stroked(std::ostream& o, const std::string& name, const std::vector<Stroked>& glyphs, bool multi,
                   std::string& table_row)
{
    std::ostringstream pts, idx;
    size_t first = 0;
    int top = 0, bottom = 0;
    for (size_t b = 0; b < 256; b++) {
        const Stroked& g = glyphs[b];
        size_t count = 0;
        std::ostringstream line;
        for (size_t s = 0; s < g.strokes.size(); s++) {
            if (s) {
                line << "-128, 0, ";
                count++;
            }
            for (auto& p : g.strokes[s]) {
                if (p.first <= -128 || p.first > 127 || p.second < -127 || p.second > 127)
                    fail(name + ": a vertex is out of range");
                line << p.first << ", " << p.second << ", ";
                top = std::min(top, p.second);
                bottom = std::max(bottom, p.second);
                count++;
            }
        }
        if (count) {
            char tag[16];
            std::snprintf(tag, sizeof tag, "0x%02zX", b);
            pts << "    " << line.str() << " // " << tag << "\n";
        }
        if (first + count > 65535)
            fail(name + " has too many vertices");
        idx << "    {" << g.left << ", " << g.right << ", " << first << ", " << count << "},\n";
        first += count;
    }
    o << "const int8_t " << name << "_points[] = {\n" << pts.str() << "    0};\n\n";
    o << "const StrokedGlyph " << name << "_glyphs[256] = {\n" << idx.str() << "};\n\n";
    table_row = "    {" + std::to_string(top) + ", " + std::to_string(bottom) + ", " + name + "_glyphs, " + name +
                "_points, " + (multi ? "true" : "false") + "},\n";
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        fail("cannot write " + path);
}

std::string base_name(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 9)
        fail("usage: ligar_fontgen OUT_DIR VGA8 VGA8_BOX VGA16 VGA16_BOX TRIPLEX SMALL SANS");
    std::string out_dir = argv[1];

    Psf vga8 = read_psf1(argv[2], 8), vga8_box = read_psf1(argv[3], 8);
    Psf vga16 = read_psf1(argv[4], 16), vga16_box = read_psf1(argv[5], 16);
    auto eight = code_page(vga8, vga8_box, 8, nullptr);
    auto sixteen = code_page(vga16, vga16_box, 16, &eight);

    std::ostringstream bm;
    bm << "// Generated by ligar_fontgen from " << base_name(argv[2]) << ", " << base_name(argv[3]) << ", "
       << base_name(argv[4]) << " and " << base_name(argv[5]) << ". Do not edit.\n"
       << "#include \"platform/font_data.h\"\n\nnamespace plat::fontdata {\n\n";
    write_bitmaps(bm, "vga8", eight, 8);
    bm << "\n";
    write_bitmaps(bm, "vga16", sixteen, 16);
    bm << "\n}  // namespace plat::fontdata\n";
    write_file(out_dir + "/font_bitmaps.cpp", bm.str());

    auto triplex = read_jhf(argv[6]), small = read_jhf(argv[7]), sans = read_jhf(argv[8]);
    // The last glyph of the triplex and small files is a small raised circle,
    // our degree sign; the sans-serif file has a block there and borrows the
    // small font's circle, drawn in the same single stroke.
    const Stroked& small_degree = small[95];
    std::ostringstream st;
    st << "// Generated by ligar_fontgen from " << base_name(argv[6]) << ", " << base_name(argv[7]) << " and "
       << base_name(argv[8]) << ". Do not edit.\n"
       << "#include \"platform/font_data.h\"\n\nnamespace plat::fontdata {\n\nnamespace {\n\n";
    std::string rows[3];
    write_stroked(st, "triplex", stroked_code_page(triplex, triplex[95], true), true, rows[0]);
    write_stroked(st, "small", stroked_code_page(small, small_degree, false), false, rows[1]);
    write_stroked(st, "sans", stroked_code_page(sans, small_degree, false), false, rows[2]);
    st << "}  // namespace\n\nconst StrokedFont stroked[3] = {\n"
       << rows[0] << rows[1] << rows[2] << "};\n\n"
       << "}  // namespace plat::fontdata\n";
    write_file(out_dir + "/font_strokes.cpp", st.str());
    return 0;
}
