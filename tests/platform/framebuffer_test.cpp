// Lines drawn as spans and columns are the lines of the classic algorithm,
// pixel for pixel, wherever the clip cuts them; and the rectangles a host is
// told were drawn on hold every pixel that changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "support/disegno.h"

namespace {

using Frame = std::vector<uint8_t>;

// Draws random lines, rectangles and other primitives through the graphics library and judges the
// screen after each one. The first test runs a plain Bresenham in screen coordinates on a copy of
// the frame and compares whole frames. The damage tests take the rectangles reported since the
// last take and compare them with the pixels that differ, or with one character cell. The random
// cases come from fixed seeds, and damage left by earlier drawing must be taken before the part
// under test, or it would count as its own.
struct Taglio {
    int x0, y0, x1, y1;
};

// The line as the definition draws it: Bresenham from the first end to the
// second, each pixel kept when it falls inside the clip.
void linea_di_riferimento(Frame& f, int x1, int y1, int x2, int y2, int colore, const Taglio& t)
{
    // dx is kept positive and dy negative, so one error term serves every slope. From (0,0) to
    // (3,1), err starts at 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1), (3,1). For an upright
    // line sx comes out as -1 but is not applied: err stays at dy, and 2 * dy is below dy.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        // The clip is tested per pixel, because moving the ends to the clip edge first would
        // change the error term and so the pixels. Edges are inclusive, and the clip must already
        // lie inside the screen, since nothing else guards the index.
        if (x1 >= t.x0 && x1 <= t.x1 && y1 >= t.y0 && y1 <= t.y1)
            f[static_cast<size_t>(y1 * SCREEN_W + x1)] = static_cast<uint8_t>(colore);
        // Tested after plotting, so the second end is drawn and a line of zero length still gives
        // one pixel.
        if (x1 == x2 && y1 == y2)
            break;
        // Both tests below use this one value; reading err again after the x step would change
        // when y moves.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// Thickness 3 is three one-pixel lines side by side; any other thickness, 2 included, is a single
// line.
void spessa_di_riferimento(Frame& f, int x1, int y1, int x2, int y2, int colore, int spessore, const Taglio& t)
{
    if (spessore != THICK_WIDTH) {
        linea_di_riferimento(f, x1, y1, x2, y2, colore, t);
        return;
    }
    // The copies are shifted across the longer axis, and a 45 degree line or a single point counts
    // as horizontal. A level line on row 20 covers rows 19 to 21.
    bool orizzontale = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int k = -1; k <= 1; k++) {
        if (orizzontale)
            linea_di_riferimento(f, x1, y1 + k, x2, y2 + k, colore, t);
        else
            linea_di_riferimento(f, x1 + k, y1, x2 + k, y2, colore, t);
    }
}

struct Vista {
    int l, t, r, b, clip;
    // Without clipping the limit is still the screen; with it, the viewport is cut to the screen,
    // so left -5 and right 645 give columns 0 to 639.
    Taglio taglio() const
    {
        Taglio s{0, 0, SCREEN_W - 1, SCREEN_H - 1};
        if (clip)
            s = {std::max(0, l), std::max(0, t), std::min(SCREEN_W - 1, r), std::min(SCREEN_H - 1, b)};
        return s;
    }
};

// Ends near the edges of the viewport and of the screen, where a clip of
// whole spans can be off by one; a third of the lines are level, a third upright.
struct Caso {
    Vista v;
    // The ends are relative to the viewport's corner, as the library takes them.
    int x1, y1, x2, y2, spessore, colore;
};

std::vector<Caso> casi(unsigned seme, int quanti)
{
    std::mt19937 caso(seme);
    // Both bounds are included. All the draws share one generator, so adding or moving a call
    // changes every case after it.
    auto tra = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso); };
    std::vector<Caso> out;
    for (int i = 0; i < quanti; i++) {
        Caso c{};
        // Braces evaluate left to right, so the five draws keep a fixed order. Left stays at most
        // 300 and right at least 320, so a viewport is never inverted, though it may reach past
        // the screen.
        c.v = {tra(-5, 300), tra(-5, 240), tra(320, 645), tra(250, 485), tra(0, 1)};
        auto vicino = [&](int bordo) { return bordo + tra(-4, 4); };
        // Two picks in three land within 4 pixels of one of the two edges; the rest spread over
        // the wider range.
        auto coordinata = [&](int lo, int hi, int a, int b) {
            return tra(0, 2) ? vicino(tra(0, 1) ? a : b) : tra(lo, hi);
        };
        // Picked in screen coordinates, then made relative: 302 with the left edge at 300 becomes
        // 2.
        c.x1 = coordinata(-20, 660, c.v.l, c.v.r) - c.v.l;
        c.y1 = coordinata(-20, 500, c.v.t, c.v.b) - c.v.t;
        c.x2 = coordinata(-20, 660, c.v.l, c.v.r) - c.v.l;
        c.y2 = coordinata(-20, 500, c.v.t, c.v.b) - c.v.t;
        int forma = tra(0, 2);
        if (forma == 0)
            c.y2 = c.y1;
        else if (forma == 1)
            c.x2 = c.x1;
        int spessori[] = {NORM_WIDTH, 2, THICK_WIDTH};
        c.spessore = spessori[tra(0, 2)];
        // Colour 0 is left out, since black on the cleared screen would show nothing.
        c.colore = tra(1, 15);
        out.push_back(c);
    }
    return out;
}

TEST(Spans, LinesAndRectanglesAreThoseOfTheClassicAlgorithmWhereverTheClipCutsThem)
{
    prova::disegna([] {
        int diverse = 0;
        for (const Caso& c : casi(17, 3000)) {
            cleardevice();
            // The reference is drawn over this copy of the cleared screen, so a stray pixel fails
            // the comparison as surely as a missing one.
            Frame atteso = prova::schermo_ora();
            setviewport(c.v.l, c.v.t, c.v.r, c.v.b, c.v.clip);
            setcolor(c.colore);
            setlinestyle(SOLID_LINE, 0, c.spessore);
            Taglio t = c.v.taglio();
            int ax1 = c.v.l + c.x1, ay1 = c.v.t + c.y1, ax2 = c.v.l + c.x2, ay2 = c.v.t + c.y2;
            // Picks about one case in four; a negative sum works too, as -4 % 4 is also 0.
            bool rettangolo = (c.x1 + c.y2) % 4 == 0;
            if (rettangolo) {
                rectangle(c.x1, c.y1, c.x2, c.y2);
                // Sides are separate lines without joined corners: a thick rectangle from (10,10)
                // to (20,20) leaves (9,9) unpainted.
                spessa_di_riferimento(atteso, ax1, ay1, ax2, ay1, c.colore, c.spessore, t);
                spessa_di_riferimento(atteso, ax2, ay1, ax2, ay2, c.colore, c.spessore, t);
                spessa_di_riferimento(atteso, ax2, ay2, ax1, ay2, c.colore, c.spessore, t);
                spessa_di_riferimento(atteso, ax1, ay2, ax1, ay1, c.colore, c.spessore, t);
            } else {
                line(c.x1, c.y1, c.x2, c.y2);
                spessa_di_riferimento(atteso, ax1, ay1, ax2, ay2, c.colore, c.spessore, t);
            }
            // Every differing case is counted, but just the first five are described.
            if (prova::schermo_ora() != atteso && ++diverse <= 5)
                ADD_FAILURE() << (rettangolo ? "rectangle" : "line") << " (" << c.x1 << "," << c.y1 << ")-(" << c.x2
                              << "," << c.y2 << ") thickness " << c.spessore << " in viewport " << c.v.l << "," << c.v.t
                              << "," << c.v.r << "," << c.v.b << " clip " << c.v.clip;
            setviewport(0, 0, SCREEN_W - 1, SCREEN_H - 1, 1);
        }
        EXPECT_EQ(diverse, 0);
    });
}

bool coperto(int x, int y, const std::vector<plat::Rect>& r)
{
    for (const auto& q : r)
        if (x >= q.x0 && x <= q.x1 && y >= q.y0 && y <= q.y1)
            return true;
    return false;
}

// Taking also empties the store, as the last check of the cell test expects, so a bare call
// discards earlier damage.
std::vector<plat::Rect> danni()
{
    plat::Rect r[8];
    int n = plat::framebuffer_take_damage(r, 8);
    return std::vector<plat::Rect>(r, r + n);
}

// Every primitive, in many places and viewports: a pixel that changed and is
// in none of the rectangles handed over would stay stale in the window.
TEST(Damage, HoldsEveryPixelThatChanged)
{
    prova::disegna([] {
        static uint8_t immagine[4 + 40 * 30];
        setfillstyle(SOLID_FILL, CYAN);
        bar(0, 0, 39, 29);
        getimage(0, 0, 39, 29, immagine);
        danni();
        std::mt19937 caso(5);
        auto tra = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso); };
        int scoperti = 0;
        for (int i = 0; i < 1500; i++) {
            // The screen is not cleared between rounds, so later primitives meet pixels of many
            // colours, and drawing in black can change something too.
            Frame prima = prova::schermo_ora();
            setviewport(tra(-5, 300), tra(-5, 240), tra(320, 645), tra(250, 485), tra(0, 1));
            setcolor(tra(0, 15));
            setlinestyle(SOLID_LINE, 0, tra(0, 1) ? THICK_WIDTH : NORM_WIDTH);
            setfillstyle(SOLID_FILL, tra(0, 15));
            int x = tra(-30, 660), y = tra(-30, 500), x1 = tra(-30, 660), y1 = tra(-30, 500);
            const char* quale = "";
            switch (tra(0, 8)) {
            case 0:
                quale = "line";
                line(x, y, x1, y1);
                break;
            case 1:
                quale = "rectangle";
                rectangle(x, y, x1, y1);
                break;
            case 2:
                quale = "bar";
                bar(x, y, x1, y1);
                break;
            case 3:
                quale = "bar3d";
                bar3d(x, y, x1, y1, tra(0, 8), tra(0, 1));
                break;
            case 4:
                quale = "putpixel";
                putpixel(x, y, tra(0, 15));
                break;
            case 5:
                quale = "putimage";
                putimage(x, y, immagine, tra(0, 4));
                break;
            case 6:
                quale = "outtextxy";
                settextstyle(tra(0, 3), tra(0, 1), tra(1, 4));
                settextjustify(tra(0, 2), tra(0, 2));
                // The bytes are code page 437, and the spaces also end the hex escapes, which
                // would otherwise swallow any hex digit that followed.
                outtextxy(x, y, "Forl\x8D \xF8 Cant\x97");
                break;
            case 7:
                quale = "clearviewport";
                clearviewport();
                break;
            case 8:
                quale = "console";
                console_write(tra(0, 1) ? "Errore\n" : "x");
                break;
            }
            Frame dopo = prova::schermo_ora();
            // Taken in every round, even when nothing changed, so that one round's rectangles
            // cannot cover for the next.
            std::vector<plat::Rect> r = danni();
            // The check goes one way: a rectangle may be larger than the change. Index 1283 is
            // column 3 of row 2.
            for (int p = 0; p < SCREEN_W * SCREEN_H; p++)
                if (prima[static_cast<size_t>(p)] != dopo[static_cast<size_t>(p)] &&
                    !coperto(p % SCREEN_W, p / SCREEN_W, r)) {
                    if (++scoperti <= 5)
                        ADD_FAILURE() << quale << " changed (" << p % SCREEN_W << "," << p / SCREEN_W
                                      << ") outside what it reported";
                    // Stops at the first uncovered pixel, so scoperti counts rounds and not
                    // pixels.
                    break;
                }
        }
        EXPECT_EQ(scoperti, 0);
    });
}

// The field's cursor blinks by drawing one 8 x 8 cell: that is all a frame
// of the blink has to show.
TEST(Damage, ACharacterCellIsAllThatAFieldsBlinkReports)
{
    prova::disegna([] {
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        bar(0, 0, 639, 479);
        danni();
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        setcolor(BLACK);
        outtextxy(128, 455, "\xB3");
        setcolor(LIGHTGRAY);
        // The full block in the background's colour wipes out the bar just drawn, so the screen
        // ends as it began, yet damage is still expected.
        outtextxy(128, 455, "\xDB");
        long area = 0;
        for (const auto& r : danni()) {
            EXPECT_GE(r.x0, 128);
            EXPECT_LE(r.x1, 135);
            EXPECT_GE(r.y0, 455);
            EXPECT_LE(r.y1, 462);
            // Edges are inclusive: columns 128 to 135 are 8 wide, and a whole cell gives 64.
            area += static_cast<long>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
        }
        EXPECT_GT(area, 0);
        EXPECT_TRUE(danni().empty());
    });
}

}  // namespace
