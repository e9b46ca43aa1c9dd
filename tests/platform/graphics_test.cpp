// The graphics library: viewports and clipping, thick lines, fills, images.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "support/disegno.h"

namespace {

// Draws small known figures with the graphics library and checks chosen pixels, text boxes and
// settings against values worked out by hand. Most drawing tests run a lambda through
// prova::disegna and then read the returned picture in screen coordinates, whatever viewport was
// in force. The justification, text size and missing display tests run a script directly, because
// they need the recorded texts or values captured while the program runs. Expected pixels come in
// pairs, one just inside an edge and one just outside it.
TEST(Graphics, ViewportMovesTheOriginAndClipsWhenAsked)
{
    auto d = prova::disegna([] {
        // Row 5 of this viewport is screen row 105. The line would reach column 150 but stops at
        // 110, which is still inside because the right edge is inclusive.
        setviewport(100, 100, 110, 110, 1);
        setcolor(RED);
        line(0, 5, 50, 5);  // runs past the right edge
        // Coordinates count from the screen's corner and not from the previous viewport, so the
        // line below ends at 200 + 50 = 250.
        setviewport(200, 200, 210, 210, 0);
        setcolor(GREEN);
        line(0, 5, 50, 5);  // no clipping: drawn in full
    });
    EXPECT_EQ(d.at(100, 105), RED);
    EXPECT_EQ(d.at(110, 105), RED);
    EXPECT_EQ(d.at(111, 105), BLACK);
    EXPECT_EQ(d.at(250, 205), GREEN);
}

TEST(Graphics, ThickLinesAreThreePixelsCentredAndThicknessTwoIsOne)
{
    auto d = prova::disegna([] {
        setcolor(WHITE);
        // One pixel is added on either side of the axis: row 20 becomes 19 to 21, column 200
        // becomes 199 to 201.
        setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
        line(10, 20, 100, 20);
        line(200, 10, 200, 100);
        setlinestyle(SOLID_LINE, 0, 2);
        line(10, 50, 100, 50);
    });
    EXPECT_EQ(d.at(50, 19), WHITE);
    EXPECT_EQ(d.at(50, 21), WHITE);
    EXPECT_EQ(d.at(50, 22), BLACK);
    EXPECT_EQ(d.at(199, 50), WHITE);
    EXPECT_EQ(d.at(201, 50), WHITE);
    EXPECT_EQ(d.at(202, 50), BLACK);
    EXPECT_EQ(d.at(50, 50), WHITE);
    EXPECT_EQ(d.at(50, 49), BLACK);
    EXPECT_EQ(d.at(50, 51), BLACK);
}

TEST(Graphics, BarFillsBordersIncludedAndIgnoresTheOutlineColour)
{
    auto d = prova::disegna([] {
        // White would show at (10,10) or (20,15) if the bar drew a border in the current colour.
        setcolor(WHITE);
        setfillstyle(SOLID_FILL, BROWN);
        bar(10, 10, 20, 15);
    });
    EXPECT_EQ(d.at(10, 10), BROWN);
    EXPECT_EQ(d.at(20, 15), BROWN);
    EXPECT_EQ(d.at(21, 15), BLACK);
    EXPECT_EQ(d.at(20, 16), BLACK);
}

TEST(Graphics, Bar3dHasItsFaceOutlineAndDepth)
{
    auto d = prova::disegna([] {
        setcolor(BLUE);
        setfillstyle(SOLID_FILL, BLUE);
        // With depth 3 the side edge falls at 114 + 3 = 117 and the top edge at 100 - 3 = 97. The
        // strip between face and side edge is not filled, so (116,150) stays black.
        bar3d(100, 100, 114, 200, 3, 1);
    });
    EXPECT_EQ(d.at(107, 150), BLUE);
    EXPECT_EQ(d.at(117, 150), BLUE);  // the side edge, 3 to the right
    EXPECT_EQ(d.at(110, 97), BLUE);   // the top edge, 3 up
    EXPECT_EQ(d.at(116, 150), BLACK);
}

TEST(Graphics, ImagesComeBackExactly)
{
    auto d = prova::disegna([] {
        static unsigned char buf[4 + 231 * 111];
        // Both corners belong to the image, so 1 to 230 is 230 columns; the size is a 4-byte
        // header and one byte per pixel, 25304 in all. A failed ASSERT leaves this lambda, not the
        // whole test.
        ASSERT_EQ(imagesize(1, 1, 230, 110), 4u + 230 * 110);
        setfillstyle(SOLID_FILL, CYAN);
        bar(5, 5, 50, 50);
        // A single pixel in the image's first corner shows up a copy shifted by one row or column.
        putpixel(1, 1, YELLOW);
        getimage(1, 1, 230, 110, buf);
        setfillstyle(SOLID_FILL, RED);
        // Covers more than the image, so what is found inside afterwards must come from the
        // buffer, black background included, while (0,0) and (231,111), just outside, stay red.
        bar(0, 0, 300, 300);
        putimage(1, 1, buf, COPY_PUT);
    });
    EXPECT_EQ(d.at(1, 1), YELLOW);
    EXPECT_EQ(d.at(20, 20), CYAN);
    EXPECT_EQ(d.at(100, 100), BLACK);
    EXPECT_EQ(d.at(0, 0), RED);
    EXPECT_EQ(d.at(231, 111), RED);
}

TEST(Graphics, StartFailsWithoutADisplayAndSaysWhy)
{
    headless::Options o;
    o.no_graphics = true;
    int result = 0, driver = VGA;
    headless::run_script(
        "",
        [&] {
            int mode = VGAHI;
            initgraph(&driver, &mode, "");
            result = graphresult();
            return 0;
        },
        o);
    EXPECT_EQ(result, grNotDetected);
    // The wording is left open: it just has to differ from the message for success.
    EXPECT_STRNE(grapherrormsg(result), grapherrormsg(grOk));
}

TEST(Graphics, ViewportSettingsReadBack)
{
    auto d = prova::disegna([] { setviewport(12, 452, 628, 468, 0); });
    EXPECT_EQ(d.vp.left, 12);
    EXPECT_EQ(d.vp.bottom, 468);
    EXPECT_EQ(d.vp.clip, 0);
    // These give the last column and row of the screen, not of the narrower viewport just set.
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
}

}  // namespace

namespace {

struct GiustCase {
    int dir, horiz, vert;
    // Left, top, right and bottom in screen coordinates, all inclusive: 300 to 363 is 64 pixels.
    int box[4];
};

class Giustificazione : public ::testing::TestWithParam<GiustCase> {};

// "ABCD" in the 8 x 8 font at size 2 is 64 x 16, or 16 x 64 turned upwards.
TEST_P(Giustificazione, PlacesTheBoxAroundTheReferencePoint)
{
    const GiustCase c = GetParam();
    int box[4] = {};
    auto h = headless::run_script("", [&] {
        int d = VGA, m = VGAHI;
        initgraph(&d, &m, "");
        // Moves the origin, so the point (200,100) given below must be recorded as (300,200).
        setviewport(100, 100, 639, 479, 1);
        settextstyle(DEFAULT_FONT, c.dir, 2);
        settextjustify(c.horiz, c.vert);
        outtextxy(200, 100, "ABCD");
        return 0;
    });
    // Fatal, because the next line takes the first text and must not run on an empty list.
    ASSERT_EQ(h->texts().size(), 1u);
    const auto& t = h->texts()[0];
    EXPECT_EQ(t.x, 300);
    EXPECT_EQ(t.y, 200);
    for (int i = 0; i < 4; i++)
        box[i] = t.box[i];
    // Copied into vectors because == on plain arrays would compare addresses, and so that a
    // failure prints all four values.
    EXPECT_EQ(std::vector<int>(box, box + 4), std::vector<int>(c.box, c.box + 4));
}

// Left and top start at the reference point (300,200). Centre moves back by half the size, 300 -
// 32 = 268, and right by all of it, 300 - 64 = 236, so the box ends at 299, just before the point.
// Turned text swaps the sizes: centred it starts at 300 - 8 = 292, and on the bottom at 200 - 64 =
// 136.
INSTANTIATE_TEST_SUITE_P(Tutte, Giustificazione,
                         ::testing::Values(GiustCase{HORIZ_DIR, LEFT_TEXT, TOP_TEXT, {300, 200, 363, 215}},
                                           GiustCase{HORIZ_DIR, CENTER_TEXT, TOP_TEXT, {268, 200, 331, 215}},
                                           GiustCase{HORIZ_DIR, RIGHT_TEXT, TOP_TEXT, {236, 200, 299, 215}},
                                           GiustCase{HORIZ_DIR, LEFT_TEXT, CENTER_TEXT, {300, 192, 363, 207}},
                                           GiustCase{HORIZ_DIR, LEFT_TEXT, BOTTOM_TEXT, {300, 184, 363, 199}},
                                           GiustCase{HORIZ_DIR, CENTER_TEXT, CENTER_TEXT, {268, 192, 331, 207}},
                                           GiustCase{VERT_DIR, LEFT_TEXT, TOP_TEXT, {300, 200, 315, 263}},
                                           GiustCase{VERT_DIR, CENTER_TEXT, BOTTOM_TEXT, {292, 136, 307, 199}},
                                           GiustCase{VERT_DIR, RIGHT_TEXT, CENTER_TEXT, {284, 168, 299, 231}}));

TEST(Testo, SizeScalesTheBitmapFontAndStrokedSizesGrow)
{
    int w1 = 0, w3 = 0, h1 = 0, h3 = 0, s1 = 0, s4 = 0, s9 = 0;
    // No initgraph here: measuring text works without starting graphics.
    headless::run_script("", [&] {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        w1 = textwidth("Roma");
        h1 = textheight("Roma");
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
        w3 = textwidth("Roma");
        h3 = textheight("Roma");
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
        s1 = textwidth("Roma");
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
        s4 = textwidth("Roma");
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 9);
        s9 = textwidth("Roma");
        return 0;
    });
    // Four characters of 8 pixels make 32, and size 3 multiplies both width and height. Stroked
    // sizes are just required to grow.
    EXPECT_EQ(w1, 32);
    EXPECT_EQ(h1, 8);
    EXPECT_EQ(w3, 96);
    EXPECT_EQ(h3, 24);
    EXPECT_LT(s1, s4);
    EXPECT_LT(s4, s9);
}

}  // namespace
