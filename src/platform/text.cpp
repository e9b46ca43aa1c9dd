// Text on the framebuffer: the 8 x 8 bitmap font and the three stroked fonts,
// from the tables that the build generates (platform/font_data.h).
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/font_data.h"
#include "platform/raster.h"

namespace plat::text {

namespace {

using fontdata::StrokedFont;
using fontdata::StrokedGlyph;

// Pixels per font unit of the stroked fonts, by character size 1 to 10. A
// font unit is the Hershey grid: capitals are 21 units from top to baseline,
// a text box is 32 units from the top of the brackets to the bottom of the
// descenders, and an average letter advances about 20 units in triplex and
// 16 in the other two. The sizes the screens use are set by where they put
// their texts:
//   triplex 1   0.5   " Vuoi salvare i dati s/n ? " from x 380 and
//                     "Nessun dato in memoria !!!" from x 373 end before the
//                     work area's right edge at 625; menu lines 20 px apart
//   triplex 2   0.52  "By" under the title
//   triplex 3   0.54  the clock "23: 59: 59" in its 155 x 35 window,
//                     "Squadre partecipanti" in its frame
//   triplex 4   0.57  a 20-character team name from x 2 ends before its
//                     points at x 250; rows 33 px apart
//   triplex 5   1.2   " Tornexo V4.3 " centred in the title bar from x 170
//   triplex 9   3.3   "Liga" 228 px wide, the tail of its g clear of the
//                     "By" 108 px below the title's top
//   small 4     0.375 "Partite Vinte : 12 Pareg.: 10 Perse : 9" from x 20
//                     inside its frame (ends at 289), lines 13 px apart
//   sans 2      1.0   "Giornate Finite !!" from x 240 inside its frame (ends
//                     at 514); "%d° Giornata" above match rows 35 px lower
// Sizes 1 to 4 of the triplex stay close together: the texts at size 1 must
// be readable and those at size 4 narrow enough for the standings columns,
// so the clock at size 3 is smaller than its window would allow. The sizes
// the program never uses continue each row and keep it rising.
constexpr double scale_table[3][10] = {
    {0.5, 0.52, 0.54, 0.57, 1.2, 1.6, 2.1, 2.7, 3.3, 4.0},       // triplex
    {0.25, 0.3, 0.34, 0.375, 0.5, 0.625, 0.75, 1.0, 1.25, 1.5},  // small
    {0.7, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5},         // sans-serif
};

int size_index(int charsize) { return std::clamp(charsize, 1, 10) - 1; }

const StrokedFont* stroked_font(int font) { return font >= 1 && font <= 3 ? &fontdata::stroked[font - 1] : nullptr; }

long advance_units(const StrokedFont& f, const char* text)
{
    long units = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
        units += f.glyphs[*p].right - f.glyphs[*p].left;
    return units;
}

// The strokes of a large text get a pen as wide as the gaps in the triplex
// face's doubled lines, so that its letters read as solid; the single-stroke
// faces thicken half as fast.
int pen_width(const StrokedFont& f, double scale)
{
    if (f.multi_stroke)
        return std::max(1, static_cast<int>(std::ceil(scale)));
    return std::max(1, static_cast<int>(std::lround(scale / 2)));
}

// Where a text's pixels go: through a plotter of the caller's, or straight
// into a framebuffer, clipped, the box of what was written kept.
struct ToPlotter {
    Plot plot;
    void* ctx;
    void operator()(int x, int y) const { plot(x, y, ctx); }
};

struct ToFrame {
    uint8_t* pixels;
    size_t stride;
    int x0, y0, x1, y1;
    uint8_t colour;
    void (*observer)(int x, int y, int len, bool vertical);

    void operator()(int x, int y) const
    {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return;
        pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] = colour;
        if (observer)
            observer(x, y, 1, false);
    }
};

// Pixels of the text box, u along the text and v down from its top, put on
// the screen in the text's direction. A vertical text reads upwards: its first
// character is at the bottom and the tops of its letters face left. What the
// strokes may cover along the text is kept stroke by stroke (a pixel at a
// time would cost more than the pixel).
template <typename Sink>
struct Canvas {
    int x, y, length, thickness;
    bool vertical;
    Sink sink;
    mutable int umin = INT_MAX, umax = INT_MIN;

    void put(int u, int v) const
    {
        if (v < 0 || v >= thickness)  // a wide pen stays inside the box
            return;
        if (vertical)
            sink(x + v, y + length - 1 - u);
        else
            sink(x + u, y + v);
    }

    void cover(int ua, int ub) const
    {
        umin = std::min(umin, ua);
        umax = std::max(umax, ub);
    }
};

template <typename Sink>
void draw_bitmap(const Canvas<Sink>& c, int n, const char* text)
{
    int u0 = 0;
    c.cover(0, c.length - 1);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++, u0 += 8 * n) {
        const uint8_t* g = fontdata::vga8[*p];
        for (int r = 0; r < 8; r++)
            for (int col = 0; col < 8; col++)
                if (g[r] & (0x80 >> col))
                    for (int i = 0; i < n; i++)
                        for (int j = 0; j < n; j++)
                            c.put(u0 + col * n + i, r * n + j);
    }
}

template <typename Sink>
struct Pen {
    const Canvas<Sink>& c;
    int width, lo, hi;
    // The pen's footprint: round for wide pens, so that diagonals are as
    // thick as the rest. Worked out once, not for every dot.
    std::vector<std::pair<int, int>> footprint;

    Pen(const Canvas<Sink>& canvas, int w) : c(canvas), width(w), lo(-(w - 1) / 2), hi(lo + w - 1)
    {
        double r = width / 2.0, mid = (lo + hi) / 2.0;
        for (int i = lo; i <= hi; i++)
            for (int j = lo; j <= hi; j++)
                if (width <= 2 || (i - mid) * (i - mid) + (j - mid) * (j - mid) <= r * r)
                    footprint.push_back({i, j});
    }

    void dot(int u, int v) const
    {
        if (width == 1) {
            c.put(u, v);
            return;
        }
        for (const auto& [i, j] : footprint)
            c.put(u + i, v + j);
    }

    void stroke_dot(int u, int v) const
    {
        c.cover(u + lo, u + hi);
        dot(u, v);
    }

    void line(int u0, int v0, int u1, int v1) const
    {
        c.cover(std::min(u0, u1) + lo, std::max(u0, u1) + hi);
        plat::line_pixels(u0, v0, u1, v1, [this](int u, int v) { dot(u, v); });
    }
};

template <typename Sink>
void draw_stroked(const Canvas<Sink>& c, const StrokedFont& f, double scale, const char* text)
{
    Pen<Sink> pen{c, pen_width(f, scale)};
    long cum = 0;  // font units advanced so far
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
        const StrokedGlyph& g = f.glyphs[*p];
        const int8_t* v = f.points + 2 * g.first;
        bool down = false;
        int pu = 0, pv = 0;
        for (int k = 0; k < g.count; k++, v += 2) {
            if (v[0] == fontdata::pen_up) {
                down = false;
                continue;
            }
            // Rounded from the text's start, as width() rounds its total, so
            // that a glyph lands where the measured text says it does.
            int u = static_cast<int>(std::lround((cum + v[0] - g.left) * scale));
            int w = static_cast<int>(std::lround((v[1] - f.top) * scale));
            if (down)
                pen.line(pu, pv, u, w);
            else if (k + 1 == g.count || v[2] == fontdata::pen_up)
                pen.stroke_dot(u, w);  // a stroke of one point is a dot
            pu = u;
            pv = w;
            down = true;
        }
        cum += g.right - g.left;
    }
}

}  // namespace

double stroked_scale(int font, int charsize)
{
    if (!stroked_font(font))
        return charsize;
    return scale_table[font - 1][size_index(charsize)];
}

int width(int font, int charsize, const char* text)
{
    const StrokedFont* f = stroked_font(font);
    if (!f)
        return static_cast<int>(std::strlen(text)) * 8 * (size_index(charsize) + 1);
    return static_cast<int>(std::lround(advance_units(*f, text) * stroked_scale(font, charsize)));
}

int height(int font, int charsize)
{
    const StrokedFont* f = stroked_font(font);
    if (!f)
        return 8 * (size_index(charsize) + 1);
    // Both the top and the bottom row of the font's ink are inside the box.
    return static_cast<int>(std::lround((f->bottom - f->top) * stroked_scale(font, charsize))) + 1;
}

namespace {

// Returns the box on the screen that the text may have drawn in, or an empty
// one (left > right).
template <typename Sink>
void draw_with(int font, int charsize, int direction, int x, int y, const char* text, Sink sink, int box[4])
{
    Canvas<Sink> c{x, y, width(font, charsize, text), height(font, charsize), direction == 1, sink};
    if (const StrokedFont* f = stroked_font(font))
        draw_stroked(c, *f, stroked_scale(font, charsize), text);
    else
        draw_bitmap(c, size_index(charsize) + 1, text);
    box[0] = box[1] = 0;
    box[2] = box[3] = -1;
    if (c.umin > c.umax || c.thickness <= 0)
        return;
    if (c.vertical) {
        box[0] = x;
        box[1] = y + c.length - 1 - c.umax;
        box[2] = x + c.thickness - 1;
        box[3] = y + c.length - 1 - c.umin;
    } else {
        box[0] = x + c.umin;
        box[1] = y;
        box[2] = x + c.umax;
        box[3] = y + c.thickness - 1;
    }
}

}  // namespace

void draw(int font, int charsize, int direction, int x, int y, const char* text, Plot plot, void* ctx)
{
    int box[4];
    draw_with(font, charsize, direction, x, y, text, ToPlotter{plot, ctx}, box);
}

void draw(int font, int charsize, int direction, int x, int y, const char* text, Frame& frame)
{
    int box[4];
    draw_with(font, charsize, direction, x, y, text,
              ToFrame{frame.pixels, static_cast<size_t>(frame.stride), frame.x0, frame.y0, frame.x1, frame.y1,
                      frame.colour, frame.observer},
              box);
    frame.left = std::max(box[0], frame.x0);
    frame.top = std::max(box[1], frame.y0);
    frame.right = std::min(box[2], frame.x1);
    frame.bottom = std::min(box[3], frame.y1);
}

const uint8_t* glyph8x8(uint8_t ch) { return fontdata::vga8[ch]; }
const uint8_t* glyph8x16(uint8_t ch) { return fontdata::vga16[ch]; }

}  // namespace plat::text
