/*
 * Turns drawing calls into palette indices in one framebuffer and keeps track of which parts of it
 * a host has to show again. A drawing call adds the viewport origin to its coordinates, takes the
 * clip rectangle once, writes the pixels and reports the box of what it touched, which becomes
 * damage. The host side collects that damage through frame_rects or framebuffer_take_damage, which
 * empty the list. The state sits in the file-level gfx, damage and observer without any locking,
 * so calls must not overlap. initgraph and graphics_reset start from the same default state.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/host.h"
#include "platform/host_calls.h"
#include "platform/raster.h"
#include "platform/text.h"

namespace {

struct Graphics {
    // One byte per pixel, row by row; the drawing calls here keep each value within 0 to 15.
    uint8_t fb[SCREEN_H][SCREEN_W];
    bool active = false;
    int result = grOk;
    // default_state leaves this alone, so a refusal outlasts initgraph and ends only through
    // graphics_refuse_registration or graphics_reset.
    bool refuse_registration = false;
    viewporttype vp{0, 0, SCREEN_W - 1, SCREEN_H - 1, 1};
    int colour = WHITE;
    int bkcolour = BLACK;
    int thickness = NORM_WIDTH;
    int fill_pattern = SOLID_FILL;
    int fill_colour = WHITE;
    textsettingstype text{DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT};
    // Only ever goes up, also for a drawing call that was clipped away whole, so a change means
    // "perhaps drawn", not "pixels differ".
    uint64_t generation = 0;
};

Graphics gfx;

// Both corners are inside. A viewport off the screen or with its sides reversed can give x0 > x1
// or y0 > y1, which inside and the range checks take as nothing to draw.
struct Clip {
    int x0, y0, x1, y1;
};

// The rectangle every drawing primitive clips to, taken once at its head and
// handed down to what writes the pixels: the viewport when its clipping is
// on, and always the screen. cleardevice clears the whole screen whatever the
// viewport; getpixel and getimage read the screen alone, 0 outside it.
Clip clip_rect()
{
    Clip c{0, 0, SCREEN_W - 1, SCREEN_H - 1};
    if (gfx.vp.clip) {
        c.x0 = std::max(c.x0, gfx.vp.left);
        c.y0 = std::max(c.y0, gfx.vp.top);
        c.x1 = std::min(c.x1, gfx.vp.right);
        c.y1 = std::min(c.y1, gfx.vp.bottom);
    }
    return c;
}

bool inside(int x, int y, const Clip& c) { return x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1; }

// What was drawn since the host last showed a frame, as a few rectangles:
// one that touches or overlaps another grows it, and when there is no room
// left the new one joins the rectangle it enlarges least.
struct Damage {
    static constexpr int MAX = 16;
    plat::Rect r[MAX];
    int n = 0;
};
Damage damage;

// Corners are inclusive, hence the + 1: a single pixel has area 1.
long area(const plat::Rect& r) { return static_cast<long>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1); }

plat::Rect join(const plat::Rect& a, const plat::Rect& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Takes screen coordinates, in order, and cuts them to the screen. The generation rises before
// that cut, so even a box wholly outside counts as a change.
void damaged(int x0, int y0, int x1, int y1)
{
    gfx.generation++;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, SCREEN_W - 1);
    y1 = std::min(y1, SCREEN_H - 1);
    if (x0 > x1 || y0 > y1)
        return;
    plat::Rect nr{x0, y0, x1, y1};
    int best = -1;
    long best_growth = 0;
    for (int i = 0; i < damage.n; i++) {
        plat::Rect u = join(damage.r[i], nr);
        long growth = area(u) - area(damage.r[i]);
        // Joins when the common rectangle is no larger than the two apart. (0,0)-(9,9) and
        // (10,0)-(19,9) make 200 pixels out of 100 + 100 and are joined; (0,0)-(9,9) and
        // (10,10)-(19,19) would make 400 and stay separate. The grown rectangle is not compared
        // with the others again, so entries may overlap.
        if (area(u) <= area(damage.r[i]) + area(nr)) {
            damage.r[i] = u;
            return;
        }
        if (best < 0 || growth < best_growth) {
            best = i;
            best_growth = growth;
        }
    }
    if (damage.n < Damage::MAX)
        damage.r[damage.n++] = nr;
    else
        damage.r[best] = join(damage.r[best], nr);
}

// The writers of pixels; their callers have clipped what they hand over.
plat::WriteObserver observer = nullptr;

inline void write_pixel(int x, int y, uint8_t colour)
{
    gfx.fb[y][x] = colour;
    if (observer)
        observer(x, y, 1, false);
}

// Needs x0 <= x1 and both on the screen: a reversed span would turn into a huge length for memset.
void write_span(int y, int x0, int x1, uint8_t colour)
{
    std::memset(&gfx.fb[y][x0], colour, static_cast<size_t>(x1 - x0 + 1));
    if (observer)
        observer(x0, y, x1 - x0 + 1, false);
}

void write_column(int x, int y0, int y1, uint8_t colour)
{
    for (int y = y0; y <= y1; y++)
        gfx.fb[y][x] = colour;
    if (observer)
        observer(x, y0, y1 - y0 + 1, true);
}

// The box of what a primitive may have written, for the damage.
struct Box {
    // Starts inside out, so that the first add sets all four sides and x0 > x1 marks a box to
    // which nothing was added.
    int x0 = SCREEN_W, y0 = SCREEN_H, x1 = -1, y1 = -1;
    void add(int ax0, int ay0, int ax1, int ay1)
    {
        x0 = std::min(x0, ax0);
        y0 = std::min(y0, ay0);
        x1 = std::max(x1, ax1);
        y1 = std::max(y1, ay1);
    }
    void add(int x, int y) { add(x, y, x, y); }
    // One call per primitive keeps the damage list short. With nothing drawn only the generation
    // moves, as it does for any other drawing.
    void report() const
    {
        if (x0 <= x1)
            damaged(x0, y0, x1, y1);
        else
            gfx.generation++;
    }
};

void hline(int y, int xa, int xb, uint8_t colour, const Clip& c, Box& box)
{
    if (y < c.y0 || y > c.y1)
        return;
    // The ends may come in either order; they are sorted first and then cut, so a run wholly to
    // one side comes out with x0 > x1.
    int x0 = std::max(std::min(xa, xb), c.x0), x1 = std::min(std::max(xa, xb), c.x1);
    if (x0 > x1)
        return;
    write_span(y, x0, x1, colour);
    box.add(x0, y, x1, y);
}

void vline(int x, int ya, int yb, uint8_t colour, const Clip& c, Box& box)
{
    if (x < c.x0 || x > c.x1)
        return;
    int y0 = std::max(std::min(ya, yb), c.y0), y1 = std::min(std::max(ya, yb), c.y1);
    if (y0 > y1)
        return;
    write_column(x, y0, y1, colour);
    box.add(x, y0, x, y1);
}

// Any other slope, pixel by pixel. A line wholly inside the clip is not
// tested pixel by pixel, and one wholly outside draws nothing.
void slanted_line(int x1, int y1, int x2, int y2, uint8_t colour, const Clip& c, Box& box)
{
    int lx = std::min(x1, x2), rx = std::max(x1, x2), ty = std::min(y1, y2), by = std::max(y1, y2);
    if (rx < c.x0 || lx > c.x1 || by < c.y0 || ty > c.y1)
        return;
    // The test is on the line's bounding box. A line that only partly lies in the clip, or whose
    // box meets it while the line itself misses, goes through the test of each pixel.
    bool whole = lx >= c.x0 && rx <= c.x1 && ty >= c.y0 && by <= c.y1;
    plat::line_pixels(x1, y1, x2, y2, [&](int x, int y) {
        if (whole || inside(x, y, c)) {
            write_pixel(x, y, colour);
            box.add(x, y);
        }
    });
}

// Level and upright lines, single points among them, go to the run writers, which clip once and
// write whole runs.
void thin_line(int x1, int y1, int x2, int y2, uint8_t colour, const Clip& c, Box& box)
{
    if (y1 == y2)
        hline(y1, x1, x2, colour, c, box);
    else if (x1 == x2)
        vline(x1, y1, y2, colour, c, box);
    else
        slanted_line(x1, y1, x2, y2, colour, c, box);
}

// Thickness 3 is three parallel pixel lines centred on the ideal one; any
// other thickness draws one pixel wide.
void line_abs(int x1, int y1, int x2, int y2, const Clip& c, Box& box)
{
    uint8_t colour = static_cast<uint8_t>(gfx.colour & 0x0F);
    if (gfx.thickness != THICK_WIDTH) {
        thin_line(x1, y1, x2, y2, colour, c, box);
        return;
    }
    // The copies are shifted across the main direction, so they lie side by side: (0,0)-(10,3) is
    // repeated at y - 1, y and y + 1, while (0,0)-(3,10) is repeated in x. A 45 degree line counts
    // as horizontal.
    bool mostly_horizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int k = -1; k <= 1; k++) {
        if (mostly_horizontal)
            thin_line(x1, y1 + k, x2, y2 + k, colour, c, box);
        else
            thin_line(x1 + k, y1, x2 + k, y2, colour, c, box);
    }
}

// Takes screen coordinates, so callers add the viewport origin themselves. The corners are put in
// order before clipping, since the clipping would leave a reversed rectangle empty.
void fill_abs(int l, int t, int r, int b, int colour)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    Clip c = clip_rect();
    l = std::max(l, c.x0);
    t = std::max(t, c.y0);
    r = std::min(r, c.x1);
    b = std::min(b, c.y1);
    Box box;
    if (l <= r && t <= b) {
        for (int y = t; y <= b; y++)
            write_span(y, l, r, static_cast<uint8_t>(colour & 0x0F));
        box.add(l, t, r, b);
    }
    box.report();
}

// A black screen and the drawing state that graphics start with.
void default_state()
{
    std::memset(gfx.fb, 0, sizeof gfx.fb);
    gfx.result = grOk;
    gfx.vp = {0, 0, SCREEN_W - 1, SCREEN_H - 1, 1};
    gfx.colour = WHITE;
    gfx.bkcolour = BLACK;
    gfx.thickness = NORM_WIDTH;
    gfx.fill_pattern = SOLID_FILL;
    gfx.fill_colour = WHITE;
    gfx.text = {DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT};
    damaged(0, 0, SCREEN_W - 1, SCREEN_H - 1);
}

// Wraps around instead of stopping at the ends: 17 becomes 1 and -1 becomes 15.
int clamp_colour(int c) { return c & 0x0F; }

}  // namespace

// Only answers; nothing is recorded, and initgraph does not ask whether a driver was registered.
int registerdriver(int driver)
{
    if (gfx.refuse_registration || driver != VGA)
        return grInvalidDriver;
    return driver;
}

int registerfont(int font)
{
    if (gfx.refuse_registration)
        return grInvalidFont;
    if (font < TRIPLEX_FONT || font > SANS_SERIF_FONT)
        return grInvalidFontNum;
    return font;
}

// An error goes both to *driver and to graphresult. With DETECT the incoming *mode is ignored. The
// display is opened before any state is reset, so a failure leaves the picture, the drawing state
// and active as they were.
void initgraph(int* driver, int* mode, const char* /*path*/)
{
    if (*driver != VGA && *driver != DETECT) {
        gfx.result = grInvalidDriver;
        *driver = grInvalidDriver;
        return;
    }
    if (*driver == VGA && *mode != VGAHI) {
        gfx.result = grInvalidMode;
        *driver = grInvalidMode;
        return;
    }
    if (!plat::host().open_display()) {
        gfx.result = grNotDetected;
        *driver = grNotDetected;
        return;
    }
    *driver = VGA;
    *mode = VGAHI;
    default_state();
    gfx.active = true;
}

// Does nothing when graphics are not active, so a second call is harmless. The framebuffer and the
// drawing state stay until the next initgraph or graphics_reset.
void closegraph()
{
    if (!gfx.active)
        return;
    gfx.active = false;
    plat::host().close_display();
}

// Reading clears the error: a caller that needs it twice must keep the value, as a second call
// gives grOk.
int graphresult()
{
    int r = gfx.result;
    gfx.result = grOk;
    return r;
}

const char* grapherrormsg(int errorcode)
{
    switch (errorcode) {
    case grOk: return "nessun errore";
    case grNoInitGraph: return "grafica non avviata";
    case grNotDetected: return "nessuno schermo grafico disponibile";
    case grFileNotFound: return "file del driver non trovato";
    case grInvalidDriver: return "driver grafico non valido";
    case grNoLoadMem: return "memoria insufficiente per il driver";
    case grInvalidMode: return "modo grafico non valido";
    case grIOerror: return "errore di ingresso/uscita della grafica";
    case grInvalidFont: return "font non valido";
    case grInvalidFontNum: return "numero di font non valido";
    default: return "errore grafico";
    }
}

int getmaxx() { return SCREEN_W - 1; }
int getmaxy() { return SCREEN_H - 1; }

// Stored unchecked and in screen coordinates, not relative to the previous viewport; clip_rect
// cuts it to the screen at each drawing. The left and top corner is the origin even with clipping
// off.
void setviewport(int left, int top, int right, int bottom, int clip) { gfx.vp = {left, top, right, bottom, clip}; }

void getviewsettings(viewporttype* vp) { *vp = gfx.vp; }

void cleardevice()
{
    for (int y = 0; y < SCREEN_H; y++)
        write_span(y, 0, SCREEN_W - 1, static_cast<uint8_t>(gfx.bkcolour));
    damaged(0, 0, SCREEN_W - 1, SCREEN_H - 1);
}

// The viewport is already in screen coordinates, so it goes to fill_abs directly and not through
// bar, which would add the origin again.
void clearviewport() { fill_abs(gfx.vp.left, gfx.vp.top, gfx.vp.right, gfx.vp.bottom, gfx.bkcolour); }

void setcolor(int colour) { gfx.colour = clamp_colour(colour); }
int getcolor() { return gfx.colour; }
// Changes no pixel already drawn; the new colour shows with the next cleardevice, clearviewport or
// EMPTY_FILL bar.
void setbkcolor(int colour) { gfx.bkcolour = clamp_colour(colour); }
int getbkcolor() { return gfx.bkcolour; }

// Every style draws solid; the program asks for nothing else.
void setlinestyle(int /*style*/, unsigned /*pattern*/, int thickness) { gfx.thickness = thickness; }

// Any pattern other than EMPTY_FILL fills solid in bar, but the number is kept for
// getfillsettings.
void setfillstyle(int pattern, int colour)
{
    gfx.fill_pattern = pattern;
    gfx.fill_colour = clamp_colour(colour);
}

void getfillsettings(fillsettingstype* fs) { *fs = {gfx.fill_pattern, gfx.fill_colour}; }

void getlinesettings(linesettingstype* ls) { *ls = {SOLID_LINE, 0xFFFF, gfx.thickness}; }

void putpixel(int x, int y, int colour)
{
    Clip c = clip_rect();
    Box box;
    int ax = gfx.vp.left + x, ay = gfx.vp.top + y;
    if (inside(ax, ay, c)) {
        write_pixel(ax, ay, static_cast<uint8_t>(colour & 0x0F));
        box.add(ax, ay);
    }
    box.report();
}

int getpixel(int x, int y)
{
    int ax = gfx.vp.left + x, ay = gfx.vp.top + y;
    if (ax < 0 || ax >= SCREEN_W || ay < 0 || ay >= SCREEN_H)
        return 0;
    return gfx.fb[ay][ax];
}

void line(int x1, int y1, int x2, int y2)
{
    Clip c = clip_rect();
    Box box;
    line_abs(gfx.vp.left + x1, gfx.vp.top + y1, gfx.vp.left + x2, gfx.vp.top + y2, c, box);
    box.report();
}

// The four sides share one box, so the damage is a single rectangle that takes in the untouched
// inside as well.
void rectangle(int left, int top, int right, int bottom)
{
    Clip c = clip_rect();
    Box box;
    int l = gfx.vp.left + left, t = gfx.vp.top + top, r = gfx.vp.left + right, b = gfx.vp.top + bottom;
    line_abs(l, t, r, t, c, box);
    line_abs(r, t, r, b, c, box);
    line_abs(r, b, l, b, c, box);
    line_abs(l, b, l, t, c, box);
    box.report();
}

void bar(int left, int top, int right, int bottom)
{
    int colour = gfx.fill_pattern == EMPTY_FILL ? gfx.bkcolour : gfx.fill_colour;
    fill_abs(gfx.vp.left + left, gfx.vp.top + top, gfx.vp.left + right, gfx.vp.top + bottom, colour);
}

// The depth goes right and up by the same amount: with right 100, bottom 80 and depth 10 the lower
// edge runs from (100,80) to (110,70). The corners are sorted first so that the side face starts
// from the true right edge. Coordinates stay relative to the viewport, since bar, rectangle and
// line each add the origin.
void bar3d(int left, int top, int right, int bottom, int depth, int topflag)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    bar(left, top, right, bottom);
    rectangle(left, top, right, bottom);
    if (depth <= 0)
        return;
    line(right, bottom, right + depth, bottom - depth);
    line(right + depth, bottom - depth, right + depth, top - depth);
    // Without the flag the top face is left open, and only the side's lower and far edges are
    // drawn.
    if (topflag) {
        line(right, top, right + depth, top - depth);
        line(left, top, left + depth, top - depth);
        line(left + depth, top - depth, right + depth, top - depth);
    }
}

void settextstyle(int font, int direction, int charsize)
{
    // A wrong font is reported through graphresult, but the call still takes effect with the
    // default font and the given direction and size.
    if (font < DEFAULT_FONT || font > SANS_SERIF_FONT) {
        gfx.result = grInvalidFontNum;
        font = DEFAULT_FONT;
    }
    gfx.text.font = font;
    gfx.text.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
    gfx.text.charsize = std::clamp(charsize, 1, 10);
}

void settextjustify(int horiz, int vert)
{
    gfx.text.horiz = std::clamp(horiz, 0, 2);
    gfx.text.vert = std::clamp(vert, 0, 2);
}

void gettextsettings(textsettingstype* ts) { *ts = gfx.text; }

// Measures with the current font and size, so settextstyle has to come before it; the direction
// plays no part.
int textwidth(const char* text) { return plat::text::width(gfx.text.font, gfx.text.charsize, text); }

int textheight(const char* /*text*/) { return plat::text::height(gfx.text.font, gfx.text.charsize); }

// The box of a vertical text is the horizontal box turned: as wide as the font
// is tall and as tall as the text is long, read upwards. Justification places
// that box around the reference point in the same way for both directions.
void outtextxy(int x, int y, const char* text)
{
    int len = plat::text::width(gfx.text.font, gfx.text.charsize, text);
    int hgt = plat::text::height(gfx.text.font, gfx.text.charsize);
    int box_w = gfx.text.direction == VERT_DIR ? hgt : len;
    int box_h = gfx.text.direction == VERT_DIR ? len : hgt;
    // Reference point and box are in screen coordinates from here on. A horizontal text 80 wide
    // centred on x = 320 starts at 280; turned upright and 16 tall, its box is 16 wide and starts
    // at 312.
    int ref_x = gfx.vp.left + x, ref_y = gfx.vp.top + y;
    int left = ref_x, top = ref_y;
    if (gfx.text.horiz == CENTER_TEXT)
        left -= box_w / 2;
    else if (gfx.text.horiz == RIGHT_TEXT)
        left -= box_w;
    if (gfx.text.vert == CENTER_TEXT)
        top -= box_h / 2;
    else if (gfx.text.vert == BOTTOM_TEXT)
        top -= box_h;

    Clip c = clip_rect();
    // The last four values are an empty box, right before left, which is read back after draw as
    // the extent of the pixels written.
    plat::text::Frame f{&gfx.fb[0][0], SCREEN_W, c.x0, c.y0, c.x1, c.y1, static_cast<uint8_t>(gfx.colour & 0x0F),
                        observer,      0,        0,    -1,   -1};
    plat::text::draw(gfx.text.font, gfx.text.charsize, gfx.text.direction, left, top, text, f);
    Box box;
    if (f.left <= f.right && f.top <= f.bottom)
        box.add(f.left, f.top, f.right, f.bottom);
    box.report();

    // The record holds the whole layout box, not cut to the clip, and is sent even when no pixel
    // was written. Its corners are inclusive, hence the - 1.
    if (plat::host_installed()) {
        plat::TextRecord rec{text,
                             ref_x,
                             ref_y,
                             gfx.text.font,
                             gfx.text.charsize,
                             gfx.text.direction,
                             gfx.colour,
                             gfx.text.horiz,
                             gfx.text.vert,
                             {left, top, left + box_w - 1, top + box_h - 1}};
        plat::host().text_drawn(rec);
    }
}

// Images: two 16-bit words (width - 1, height - 1), then one byte per pixel.
unsigned imagesize(int left, int top, int right, int bottom)
{
    unsigned w = static_cast<unsigned>(std::abs(right - left) + 1);
    unsigned h = static_cast<unsigned>(std::abs(bottom - top) + 1);
    return 4 + w * h;
}

// The caller's buffer must hold imagesize bytes for the same corners. Pixels off the screen are
// stored as 0, so the stored size is always that of the rectangle asked for.
void getimage(int left, int top, int right, int bottom, void* bitmap)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    auto* out = static_cast<uint8_t*>(bitmap);
    uint16_t w1 = static_cast<uint16_t>(right - left), h1 = static_cast<uint16_t>(bottom - top);
    // memcpy, because the buffer is plain bytes and need not be aligned for 16-bit words.
    std::memcpy(out, &w1, 2);
    std::memcpy(out + 2, &h1, 2);
    uint8_t* p = out + 4;
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++)
            *p++ = static_cast<uint8_t>(getpixel(x, y));
}

void putimage(int left, int top, const void* bitmap, int op)
{
    Clip c = clip_rect();
    const auto* in = static_cast<const uint8_t*>(bitmap);
    uint16_t w1, h1;
    std::memcpy(&w1, in, 2);
    std::memcpy(&h1, in + 2, 2);
    int ox = gfx.vp.left + left, oy = gfx.vp.top + top;
    // w1 and h1 are one less than the size, so ox + w1 is already the last column.
    int x0 = std::max(ox, c.x0), x1 = std::min(ox + w1, c.x1);
    int y0 = std::max(oy, c.y0), y1 = std::min(oy + h1, c.y1);
    Box box;
    if (x0 <= x1 && y0 <= y1) {
        for (int y = y0; y <= y1; y++) {
            // Skips the clipped rows and columns of the source: an image 10 wide put at screen x =
            // -3 starts at its fourth byte, and each row still steps by the full w1 + 1.
            const uint8_t* src = in + 4 + static_cast<size_t>(y - oy) * (w1 + 1u) + (x0 - ox);
            uint8_t* dst = &gfx.fb[y][x0];
            for (int x = x0; x <= x1; x++, src++, dst++) {
                switch (op) {
                // Putting the same image twice with XOR_PUT brings back what was there before.
                case XOR_PUT: *dst = (*dst ^ *src) & 0x0F; break;
                case OR_PUT: *dst = (*dst | *src) & 0x0F; break;
                case AND_PUT: *dst = (*dst & *src) & 0x0F; break;
                // NOT_PUT inverts the image and ignores what is on the screen.
                case NOT_PUT: *dst = (~*src) & 0x0F; break;
                default: *dst = *src & 0x0F; break;
                }
            }
            // The loop writes without write_span, so it has to tell the observer of each row
            // itself.
            if (observer)
                observer(x0, y, x1 - x0 + 1, false);
        }
        box.add(x0, y0, x1, y1);
    }
    box.report();
}

namespace plat {

const uint8_t* framebuffer() { return &gfx.fb[0][0]; }
uint8_t* framebuffer_mut() { return &gfx.fb[0][0]; }
uint64_t framebuffer_generation() { return gfx.generation; }
// Raises the generation without adding damage, so framebuffer_take_damage reports no rectangle for
// it.
void framebuffer_touched() { gfx.generation++; }

// Takes screen coordinates; the viewport plays no part.
void framebuffer_damage(int x0, int y0, int x1, int y1) { damaged(x0, y0, x1, y1); }

// Empties the list, so each change is handed out once and a second reader would miss it. With 5
// rectangles and max 3, the third one returned encloses the third, fourth and fifth.
int framebuffer_take_damage(Rect* out, int max)
{
    int n = std::min(max, damage.n);
    std::copy(damage.r, damage.r + n, out);
    // What does not fit is handed over as one rectangle around it.
    if (damage.n > n && n > 0)
        for (int i = n; i < damage.n; i++)
            out[n - 1] = join(out[n - 1], damage.r[i]);
    damage.n = 0;
    return n;
}

// Up to two cursor rectangles follow the damage, so out needs room for max + 2. cursor_was and
// cursor_shown belong to the caller and must be kept from one frame to the next.
int frame_rects(Rect* out, int max, bool whole, Rect& cursor_was, bool& cursor_shown)
{
    int n = framebuffer_take_damage(out, max);
    // The old place goes out before cursor_rect is given cursor_was to fill, so that the spot the
    // cursor left is shown again too.
    if (cursor_shown)
        out[n++] = cursor_was;
    cursor_shown = cursor_rect(cursor_was);
    if (cursor_shown)
        out[n++] = cursor_was;
    // Done last, so that a whole frame still uses up the damage and brings the cursor state up to
    // date for the next call.
    if (whole) {
        out[0] = {0, 0, SCREEN_W - 1, SCREEN_H - 1};
        n = 1;
    }
    return n;
}

void observe_writes(WriteObserver o) { observer = o; }
bool graphics_active() { return gfx.active; }

// Does not close the display, unlike closegraph. The observer is removed after default_state, and
// the generation goes on rising from where it was.
void graphics_reset()
{
    default_state();
    observer = nullptr;
    gfx.active = false;
    gfx.refuse_registration = false;
}

void graphics_refuse_registration(bool refuse) { gfx.refuse_registration = refuse; }

uint32_t palette_rgb(int index)
{
    static const uint32_t pal[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    };
    // The mask keeps the read inside the table for any index. Entries follow the order of the
    // colors enum as 0xRRGGBB: RED, 4, gives 0xAA0000.
    return pal[index & 0x0F];
}

}  // namespace plat
