// The embedded fonts: glyphs for the whole code page, box characters that join,
// scaled and turned text, stroked texts that stay inside their box and fit
// where the screens put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "platform/text.h"
#include "support/disegno.h"

namespace {

using plat::text::glyph8x16;
using plat::text::glyph8x8;

// The pixels a text lights, drawn straight through the font code.
struct Ink {
    std::vector<std::pair<int, int>> px;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;

    bool empty() const { return px.empty(); }
};

Ink ink(int font, int size, const std::string& text, int x = 0, int y = 0, int dir = HORIZ_DIR)
{
    Ink k;
    plat::text::draw(
        font, size, dir, x, y, text.c_str(),
        [](int px, int py, void* ctx) {
            auto* i = static_cast<Ink*>(ctx);
            i->px.push_back({px, py});
            i->left = std::min(i->left, px);
            i->right = std::max(i->right, px);
            i->top = std::min(i->top, py);
            i->bottom = std::max(i->bottom, py);
        },
        &k);
    return k;
}

std::string cp437(const char* utf8) { return plat::utf8_to_cp437(utf8); }
uint8_t byte(const char* utf8) { return static_cast<uint8_t>(cp437(utf8).at(0)); }

bool blank(const uint8_t* g, int rows)
{
    return std::all_of(g, g + rows, [](uint8_t r) { return r == 0; });
}

TEST(Text, EveryCodePageByteButTheBlanksHasAGlyphInBothBitmapFonts)
{
    for (int b = 1; b <= 254; b++) {
        if (b == ' ')
            continue;
        EXPECT_FALSE(blank(glyph8x8(static_cast<uint8_t>(b)), 8)) << "8 x 8, byte " << b;
        EXPECT_FALSE(blank(glyph8x16(static_cast<uint8_t>(b)), 16)) << "8 x 16, byte " << b;
    }
    EXPECT_TRUE(blank(glyph8x8(' '), 8));
    // The Italian letters are their own, not their base letters.
    for (const char* pair : {"ìi", "òo", "ùu", "àa", "èe", "ée"}) {
        std::string s = cp437(pair);
        EXPECT_NE(0, std::memcmp(glyph8x8(static_cast<uint8_t>(s[0])), glyph8x8(static_cast<uint8_t>(s[1])), 8))
            << pair;
    }
}

// Rows that are lit from edge to edge, and columns lit from top to bottom.
int full_rows(const uint8_t* g, int rows) { return static_cast<int>(std::count(g, g + rows, 0xFF)); }
int full_columns(const uint8_t* g, int rows)
{
    int n = 0;
    for (int c = 0; c < 8; c++)
        n += std::all_of(g, g + rows, [c](uint8_t r) { return (r >> (7 - c)) & 1; });
    return n;
}

TEST(Text, DoubleLinesAreDoubleAndSingleLinesSingle)
{
    for (int rows : {8, 16}) {
        auto g = [rows](const char* c) { return rows == 8 ? glyph8x8(byte(c)) : glyph8x16(byte(c)); };
        EXPECT_EQ(2, full_rows(g("═"), rows)) << rows;
        EXPECT_EQ(0, full_columns(g("═"), rows)) << rows;
        EXPECT_EQ(1, full_rows(g("─"), rows)) << rows;
        EXPECT_EQ(0, full_rows(g("║"), rows)) << rows;
        EXPECT_EQ(4, full_columns(g("║"), rows)) << rows;  // two lines two pixels wide
        EXPECT_EQ(2, full_columns(g("│"), rows)) << rows;
    }
}

// Where a box character has an arm, the pixels on that edge are exactly those
// of the straight line of the same kind, so that neighbours join without steps.
TEST(Text, BoxCharactersJoinTheirNeighbours)
{
    auto column = [](const uint8_t* g, int rows, int c) {
        unsigned bits = 0;
        for (int r = 0; r < rows; r++)
            bits = bits << 1 | ((g[r] >> (7 - c)) & 1);
        return bits;
    };
    for (int rows : {8, 16}) {
        auto g = [rows](char32_t cp) {
            uint8_t b = plat::codepoint_to_cp437(cp);
            return rows == 8 ? glyph8x8(b) : glyph8x16(b);
        };
        const unsigned single_edge = column(g(0x2500), rows, 0), double_edge = column(g(0x2550), rows, 0);
        const uint8_t single_top = g(0x2502)[0], double_top = g(0x2551)[0];
        for (char32_t cp = 0x2500; cp <= 0x256C; cp++) {
            uint8_t b = plat::codepoint_to_cp437(cp);
            if (b == 0)
                continue;
            const uint8_t* gl = g(cp);
            for (int side = 0; side < 4; side++) {
                unsigned edge = side == 0 ? gl[0] : side == 1 ? gl[rows - 1] : column(gl, rows, side == 2 ? 0 : 7);
                bool vertical_edge = side >= 2;
                unsigned none = 0, one = vertical_edge ? single_edge : single_top,
                         two = vertical_edge ? double_edge : double_top;
                EXPECT_TRUE(edge == none || edge == one || edge == two)
                    << rows << " rows, U+" << std::hex << static_cast<unsigned>(cp) << " side " << side;
            }
        }
    }
}

TEST(Text, TheBitmapFontScalesEveryPixelToASquare)
{
    const std::string s = cp437("Aé°╬");
    auto d = prova::disegna([&] {
        setcolor(WHITE);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        outtextxy(10, 10, s.c_str());
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
        outtextxy(10, 100, s.c_str());
        EXPECT_EQ(64, textwidth(s.c_str()));
        EXPECT_EQ(16, textheight(s.c_str()));
    });
    int lit = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 64; x++) {
            EXPECT_EQ(d.at(10 + x / 2, 10 + y / 2), d.at(10 + x, 100 + y)) << x << "," << y;
            lit += d.at(10 + x, 100 + y) != 0;
        }
    EXPECT_GT(lit, 100);
}

// Turned text reads upwards: the first character at the bottom of its box, the
// tops of the letters facing left.
TEST(Text, VerticalTextReadsUpwards)
{
    for (int font : {DEFAULT_FONT, TRIPLEX_FONT}) {
        // The upper half block, or the raised degree sign: the top of the line.
        const char* first = font == DEFAULT_FONT ? "\xDF" : "\xF8";
        const std::string s = std::string(first) + "   ";
        auto d = prova::disegna([&] {
            setcolor(WHITE);
            settextstyle(font, VERT_DIR, 1);
            settextjustify(LEFT_TEXT, TOP_TEXT);
            outtextxy(100, 100, s.c_str());
        });
        int len = plat::text::width(font, 1, s.c_str()), first_len = plat::text::width(font, 1, first);
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++)
                if (d.at(x, y)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_LE(left, right) << font;
        EXPECT_GE(top, 100 + len - first_len) << font;
        EXPECT_LE(bottom, 100 + len - 1) << font;
        EXPECT_GE(left, 100) << font;
        if (font == DEFAULT_FONT)
            EXPECT_EQ(103, right);  // four rows high, so four columns
        else
            EXPECT_LT(right, 100 + plat::text::height(font, 1) / 2);
    }
}

// A stroked text lights nothing above its top or below its box, and nothing
// right of the width it measures: what centring and right justification rely on.
TEST(Text, StrokedTextsStayInsideTheirMeasuredBox)
{
    const std::string tall = cp437("ƒÉ(|)gjpqy_°WàùÅÄÑÇçÿÆ");
    for (int font = 1; font <= 3; font++)
        for (int size = 1; size <= 10; size++) {
            Ink k = ink(font, size, tall, 50, 100);
            ASSERT_FALSE(k.empty());
            int w = plat::text::width(font, size, tall.c_str()), h = plat::text::height(font, size);
            EXPECT_GE(k.top, 100) << font << "/" << size;
            EXPECT_LE(k.bottom, 100 + h - 1) << font << "/" << size;
            EXPECT_GE(k.left, 50) << font << "/" << size;
            EXPECT_LE(k.right, 50 + w - 1) << font << "/" << size;
            // and the box is the text's, not a loose one: the ink nearly fills it
            EXPECT_GE(k.right, 50 + w - 1 - w / 10) << font << "/" << size;
            EXPECT_GE(k.bottom, 100 + h - 1 - h / 8) << font << "/" << size;
        }
}

TEST(Text, CentredAndRightJustifiedStrokedTextsLandOnTheirPoint)
{
    const char* s = " Vuoi uscire s/n ? ";
    auto d = prova::disegna([&] {
        setcolor(WHITE);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
        settextjustify(RIGHT_TEXT, TOP_TEXT);
        outtextxy(600, 50, s);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        outtextxy(320, 150, "MMMM");
    });
    int right = INT_MIN, cl = INT_MAX, cr = INT_MIN;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++)
            if (d.at(x, y)) {
                if (y < 100)
                    right = std::max(right, x);
                else
                    cl = std::min(cl, x), cr = std::max(cr, x);
            }
    // The text ends in a blank, so its ink stops a little short of the point.
    EXPECT_LT(right, 600);
    EXPECT_GT(right, 600 - 12);
    EXPECT_LE(std::abs((320 - cl) - (cr - 320)), 2);
}

TEST(Text, AccentsAndTheDegreeSignSitAboveTheLetters)
{
    for (int font = 1; font <= 3; font++)
        for (int size : {1, 4, 9}) {
            // Every accented letter of the code page: the mark above its base
            // letter (on the i in place of the dot), the cedilla below.
            for (const char* pair :
                 {"àa", "èe", "ée", "òo", "ùu", "ÉE", "ìi", "íi", "îi", "ïi", "áa", "âa", "äa", "åa", "êe", "ëe",
                  "óo", "ôo", "öo", "úu", "ûu", "üu", "ÿy", "ñn", "ƒf", "ÄA", "ÅA", "ÖO", "ÜU", "ÑN", "çc", "ÇC"}) {
                std::string p = cp437(pair);
                Ink accented = ink(font, size, p.substr(0, 1)), base = ink(font, size, p.substr(1, 1));
                ASSERT_FALSE(accented.empty()) << pair;
                if (p[1] != 'f') {  // the hook of the ƒ takes room of its own
                    EXPECT_EQ(plat::text::width(font, size, p.substr(0, 1).c_str()),
                              plat::text::width(font, size, p.substr(1, 1).c_str()))
                        << pair;
                }
                if (p[1] == 'i')
                    EXPECT_NE(accented.px, base.px) << font << "/" << size << " " << pair;
                else if (p[1] == 'c' || p[1] == 'C' || p[1] == 'f')  // the cedilla, the hook
                    EXPECT_GT(accented.bottom, base.bottom) << font << "/" << size << " " << pair;
                else
                    EXPECT_LT(accented.top, base.top) << font << "/" << size << " " << pair;
            }
            // æ and Æ: both letters, in about the room of two.
            for (const char* lig : {"æae", "ÆAE"}) {
                std::string p = cp437(lig);
                int w = plat::text::width(font, size, p.substr(0, 1).c_str());
                int two = plat::text::width(font, size, p.substr(1).c_str());
                EXPECT_GT(w, two * 2 / 3) << lig;
                EXPECT_LE(w, two) << lig;
            }
            Ink degree = ink(font, size, cp437("°")), o = ink(font, size, "o");
            ASSERT_FALSE(degree.empty());
            EXPECT_LT(degree.bottom, (o.top + o.bottom) / 2) << font << "/" << size;
            EXPECT_EQ(plat::text::width(font, size, " "), plat::text::width(font, size, cp437("¥").c_str()))
                << "a byte with no stroked glyph takes the room of a blank";
        }
    const uint8_t* deg = glyph8x8(byte("°"));
    EXPECT_TRUE(blank(deg + 4, 4));
}

// Where the screens put their stroked texts, with the longest texts they write.
TEST(Text, TheScreensTextsFitWhereTheScreensPutThem)
{
    struct Fit {
        int font, size, x;
        const char* text;
        int right_limit;  // first column the text must not reach
    };
    const Fit fits[] = {
        {1, 1, 380, " Vuoi salvare i dati s/n ? ", 626},
        {1, 1, 373, "Nessun dato in memoria !!!", 626},
        {1, 1, 420, " Vuoi uscire s/n ? ", 626},
        {1, 1, 420, "1) Nuovo Calendario", 626},
        {1, 1, 375, " 38° Giornata ", 620},
        {1, 4, 2, "Sampdoria Genova 194", 250},
        {1, 4, 100, " Classifica alla 38° giornata ", 640},
        {1, 3, 40 + 16, "23: 59: 59", 195},
        {1, 3, 140, "Squadre partecipanti", 490},
        {1, 5, 170, " Tornexo V4.3 ", 583},
        {1, 5, 150, "Ligar V4.3", 511},
        {1, 9, 160, "Ligar", 580},
        {2, 4, 20, "Partite Vinte : 12 Pareg.: 10 Perse : 9", 290},
        {2, 4, 20, "Goals fatti : 100  subiti : 100", 290},
        {2, 4, 390, "File abcdefgh.rsl non trovato !!", 625},
        {3, 2, 240, "38° Giornata", 515},
        {3, 2, 240, "Giornate Finite !!", 515},
    };
    for (const Fit& f : fits) {
        std::string s = cp437(f.text);
        EXPECT_LE(f.x + plat::text::width(f.font, f.size, s.c_str()), f.right_limit) << f.text;
    }
    struct Stack {
        int font, size, top, next_top;  // a text's box must end before what follows it
    };
    const Stack stacks[] = {
        {1, 1, 20, 40},    // standings criteria, 20 px apart
        {1, 1, 190, 230},  // round title over the first match line
        {1, 4, 50, 83},    // two-column standings, 33 px apart
        {1, 3, 42, 75},    // the clock inside its inner frame
        {1, 5, 25, 88},    // inside the title bar
        {1, 9, 130, 238},  // the title over "By"
        {2, 4, 40, 53},    // statistics lines, 13 px apart
        {3, 2, 210, 245},  // matchday title over its matches
    };
    for (const Stack& s : stacks)
        EXPECT_LE(s.top + plat::text::height(s.font, s.size), s.next_top) << s.font << "/" << s.size;

    for (int font = 1; font <= 3; font++)
        for (int size = 1; size < 10; size++)
            EXPECT_LT(plat::text::stroked_scale(font, size), plat::text::stroked_scale(font, size + 1));
}

}  // namespace
