// Screen furniture, texts and buttons: the geometry that every screen relies on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "platform/mouse.h"
#include "platform/timing.h"
#include "state/stato.h"
#include "support/disegno.h"
#include "support/programma.h"
#include "ui/toolkit.h"

namespace {

using prova::disegna;

TEST(Pannello, SunkenPanelPixelsAndViewport)
{
    // The last argument picks the look, 0 sunken and 1 raised. The edges are drawn one pixel right
    // and down of the coordinates given, so the panel covers 11..631 by 451..471 and the pixels at
    // 632 and 472 are still background.
    auto d = disegna([] { Pannello(10, 450, 630, 470, 0); });
    EXPECT_EQ(d.at(11, 451), DARKGRAY);  // top-left corner: the dark edges
    EXPECT_EQ(d.at(300, 451), DARKGRAY);
    EXPECT_EQ(d.at(11, 460), DARKGRAY);
    EXPECT_EQ(d.at(300, 471), WHITE);  // bottom and right: white
    EXPECT_EQ(d.at(631, 460), WHITE);
    EXPECT_EQ(d.at(300, 460), LIGHTGRAY);
    EXPECT_EQ(d.at(632, 460), BLACK);
    EXPECT_EQ(d.at(300, 472), BLACK);
    // The viewport is the given rectangle drawn in by two pixels on every side: 10 + 2 to 630 - 2,
    // and 450 + 2 to 470 - 2. It is left without clipping.
    EXPECT_EQ(d.vp.left, 12);
    EXPECT_EQ(d.vp.top, 452);
    EXPECT_EQ(d.vp.right, 628);
    EXPECT_EQ(d.vp.bottom, 468);
    EXPECT_EQ(d.vp.clip, 0);
}

TEST(Pannello, RaisedPanelHasItsLightOnTheTopLeft)
{
    auto d = disegna([] { Pannello(100, 100, 200, 150, 1); });
    EXPECT_EQ(d.at(101, 120), WHITE);
    EXPECT_EQ(d.at(150, 101), WHITE);
    EXPECT_EQ(d.at(150, 151), DARKGRAY);
    EXPECT_EQ(d.at(201, 120), DARKGRAY);
}

TEST(Cornice, LeavesItsInsideAsAClippedViewport)
{
    auto d = disegna([] {
        Cornice(10, 10, 220, 100);
        setcolor(RED);
        // Coordinates count from the viewport's corner at (20, 20), so this is screen row 50 and
        // would reach x = 420 if nothing cut it at 214.
        line(0, 30, 400, 30);  // runs past the inside: cut at its edge
    });
    // The inside starts 10 pixels after the left and top edges and ends 6 before the right and
    // bottom ones: 220 - 6 = 214 and 100 - 6 = 94.
    EXPECT_EQ(d.vp.left, 20);
    EXPECT_EQ(d.vp.top, 20);
    EXPECT_EQ(d.vp.right, 214);
    EXPECT_EQ(d.vp.bottom, 94);
    EXPECT_EQ(d.vp.clip, 1);
    EXPECT_EQ(d.at(214, 50), RED);
    EXPECT_NE(d.at(215, 50), RED);
    EXPECT_EQ(d.at(10, 50), WHITE);       // outer left edge
    EXPECT_EQ(d.at(15, 50), DARKGRAY);    // left side of the groove
    EXPECT_EQ(d.at(100, 102), DARKGRAY);  // shadow below
    EXPECT_EQ(d.at(222, 50), DARKGRAY);   // shadow on the right
}

struct AltezzaCase {
    // y and y1 are the edges asked for, top and bottom those the open frame ends with.
    int y, y1, top, bottom;
};

class ZoomCornice : public ::testing::TestWithParam<AltezzaCase> {};

TEST_P(ZoomCornice, OpensToItsEdgesWithOddAndEvenHeights)
{
    const AltezzaCase c = GetParam();
    auto d = disegna([&] { Zoom_Cornice(7, c.y, 630, c.y1, BROWN); });
    // Drawn with the origin at (1, 1): the edges land one pixel right and down.
    EXPECT_EQ(d.vp.top, c.top + 10);
    EXPECT_EQ(d.vp.bottom, c.bottom - 6);
    EXPECT_EQ(d.at(8, c.bottom + 1), WHITE);       // the outer left edge reaches B
    EXPECT_EQ(d.at(300, c.bottom + 3), DARKGRAY);  // shadow at B + 2
    EXPECT_EQ(d.at(300, (c.top + c.bottom) / 2), BROWN);
}

// An odd height loses its last row. From 120 to 405 the middle is 262 in whole numbers, 142 rows
// below the top, and 142 rows further down is 404. From 120 to 406 the middle is 263 and both
// edges are met.
INSTANTIATE_TEST_SUITE_P(Altezze, ZoomCornice,
                         ::testing::Values(AltezzaCase{120, 406, 120, 406}, AltezzaCase{120, 405, 120, 404}));

TEST(ZoomCornice, AnimationStepsCostAMillisecondEach)
{
    uint64_t t0 = 0, t1 = 0;
    disegna([&] {
        t0 = plat::clock_ms();
        Zoom_Cornice(7, 120, 630, 406, BROWN);
        t1 = plat::clock_ms();
    });
    // One step for each row from the middle to an edge: (406 - 120) / 2 = 143.
    EXPECT_EQ(t1 - t0, 143u);
}

TEST(ClearVideo, LeavesEveryPixelInItsColourAfter223Steps)
{
    uint64_t t0 = 0, t1 = 0;
    auto d = disegna([&] {
        // Another colour is laid down first, so that a pixel Clear_Video misses is counted below.
        setfillstyle(SOLID_FILL, YELLOW);
        bar(0, 0, 639, 479);
        // The clock is read right around the call, so opening the screen and filling it do not
        // enter the count.
        t0 = plat::clock_ms();
        Clear_Video(MAGENTA);
        t1 = plat::clock_ms();
    });
    int altri = 0;
    for (uint8_t p : d.fb)
        altri += p != MAGENTA;
    EXPECT_EQ(altri, 0);
    EXPECT_EQ(t1 - t0, 223u);
    EXPECT_EQ(d.vp.clip, 0);
}

TEST(ZoomPannCorn, OpensAcrossTheLongerSideAndLeavesItsViewport)
{
    uint64_t passi = 0;
    auto d = disegna([&] {
        uint64_t t0 = plat::clock_ms();
        Zoom_Pann_Corn(140, 100, 520, 380);
        passi = plat::clock_ms() - t0;
    });
    // The frame is 380 wide and 280 high. The count follows the width: 188 is two short of half of
    // it, where half the height would be only 140.
    EXPECT_EQ(passi, 188u);
    // Left, top and right come in by 10 pixels but the bottom by 8: 380 - 8 = 372.
    EXPECT_EQ(d.vp.left, 150);
    EXPECT_EQ(d.vp.top, 110);
    EXPECT_EQ(d.vp.right, 510);
    EXPECT_EQ(d.vp.bottom, 372);
    EXPECT_EQ(d.at(300, 101), WHITE);     // raised outer top edge
    EXPECT_EQ(d.at(300, 107), DARKGRAY);  // sunken inner edge
    EXPECT_EQ(d.at(300, 382), DARKGRAY);  // shadow just outside
}

TEST(Griglia, LinesEveryTenPixelsOverWhateverIsThere)
{
    auto d = disegna([] {
        setfillstyle(SOLID_FILL, BLUE);
        bar(0, 0, 639, 479);
        Griglia(GREEN);
    });
    // Each probe lies on a line of one direction and halfway between those of the other, so
    // vertical and horizontal lines are proved separately.
    EXPECT_EQ(d.at(10, 5), GREEN);
    EXPECT_EQ(d.at(630, 5), GREEN);
    EXPECT_EQ(d.at(5, 470), GREEN);
    EXPECT_EQ(d.at(5, 5), BLUE);
    EXPECT_EQ(d.at(639, 475), BLUE);  // no line at x 640 or y 480
}

TEST(Scritte, ThreeLooksOfScrivoInXY)
{
    auto d = disegna([] {
        Scrivo_in_XY(100, 100, DEFAULT_FONT, 1, 0, YELLOW, "A");
        Scrivo_in_XY(200, 100, DEFAULT_FONT, 1, 1, YELLOW, "A");
        Scrivo_in_XY(300, 100, DEFAULT_FONT, 1, 2, YELLOW, "A");
        Scrivo_in_XY(400, 100, DEFAULT_FONT, 1, 5, YELLOW, "A");
    });
    const auto& t = d.host->texts();
    // Plain and unknown styles record one text each, shadowed and engraved two: 1 + 2 + 2 + 1.
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].colour, YELLOW);
    EXPECT_EQ(t[1].colour, BLACK);  // shadow first, one pixel down and right
    EXPECT_EQ(t[1].x, 201);
    EXPECT_EQ(t[1].y, 101);
    EXPECT_EQ(t[2].colour, YELLOW);
    EXPECT_EQ(t[3].colour, WHITE);  // engraved: white edge, dark grey face, colour unused
    EXPECT_EQ(t[4].colour, DARKGRAY);
    // The dark grey is what the engraved text before it left set; YELLOW is ignored here.
    EXPECT_EQ(t[5].colour, DARKGRAY);  // any other style: the colour that is current
    EXPECT_EQ(d.vp.left, 0);
    EXPECT_EQ(d.vp.right, 639);
}

TEST(Scritte, ScrivoCentresInTheViewportLeftByAFrame)
{
    auto d = disegna([] {
        Cornice(10, 10, 220, 100);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        Scrivo(10, "FINE");
        Scrivo_in_XY(0, 0, DEFAULT_FONT, 1, 0, WHITE, "x");
        Scrivo(20, "DUE");  // now on the whole screen
    });
    // Each Scrivo records two texts and Scrivo_in_XY one, so t[2] is the "x" and is passed over.
    // That call also puts the viewport back to the whole screen, which moves the centre for "DUE".
    const auto& t = d.host->texts();
    ASSERT_EQ(t.size(), 5u);
    // The inside is 214 - 20 = 194 wide. The dark copy is centred on 194 / 2 = 97 and the white
    // one on 193 / 2 = 96, so they part by a column; with 639 both halves round down to 319.
    EXPECT_EQ(t[0].x, 20 + 97);
    EXPECT_EQ(t[0].colour, DARKGRAY);
    EXPECT_EQ(t[1].x, 20 + 96);
    EXPECT_EQ(t[1].y, 20 + 9);
    EXPECT_EQ(t[1].colour, WHITE);
    EXPECT_EQ(t[3].x, 319);
    EXPECT_EQ(t[4].x, 319);  // (639 - 1) / 2: same column, one pixel higher
    EXPECT_EQ(t[4].y, 19);
}

TEST(Button, LabelCentredAndPressedTwoPixelsOffForTwoHundredMilliseconds)
{
    uint64_t pausa = 0;
    auto d = disegna([&] {
        Button(40, 150, 180, 180, "Help");
        uint64_t t0 = plat::clock_ms();
        Button_Out(40, 150, 180, 180, "Help");
        pausa = plat::clock_ms() - t0;
    });
    const auto& t = d.host->texts();
    ASSERT_EQ(t.size(), 4u);
    // The button's centre is (110, 165). The black copy of the label goes one pixel right and down
    // of it and the white one on it; pressed, the first copy moves from 111 to 112 + 0 across and
    // from 166 to 167 down.
    EXPECT_EQ(t[0].x, 111);
    EXPECT_EQ(t[0].y, 166);
    EXPECT_EQ(t[0].colour, BLACK);
    EXPECT_EQ(t[1].x, 110);
    EXPECT_EQ(t[1].y, 165);
    EXPECT_EQ(t[1].colour, WHITE);
    EXPECT_EQ(t[3].x, 112);
    EXPECT_EQ(t[3].y, 167);
    EXPECT_EQ(pausa, 200u);
    EXPECT_EQ(d.vp.left, 42);
    EXPECT_EQ(d.vp.bottom, 182);
    EXPECT_EQ(d.at(40, 160), BLACK);  // the pressed look: two black pixels on the top and left
    EXPECT_EQ(d.at(39, 160), BLACK);
}

TEST(Button, RaisedAgainRepaintsEverything)
{
    auto prima = disegna([] { Button(40, 150, 180, 180, "Help"); });
    auto dopo = disegna([] {
        Button(40, 150, 180, 180, "Help");
        Button_Out(40, 150, 180, 180, "Help");
        Button(40, 150, 180, 180, "Help");
    });
    // Comparing the whole screen catches anything the pressed look leaves behind, such as its
    // black pixel at x = 40, which must turn white again.
    EXPECT_EQ(prima.fb, dopo.fb);
    EXPECT_EQ(dopo.at(40, 160), WHITE);
    EXPECT_EQ(dopo.at(180, 160), DARKGRAY);
    EXPECT_EQ(dopo.at(39, 160), BLACK);
}

TEST(Mouse, CursorMouseSetsLimitsCentreAndShowsTheHand)
{
    int16_t r[4] = {77, 78, 79, 80};
    disegna([&] {
        // The driver is reset before the cursor is set up. Go_Mouse takes the four registers by
        // address because it writes the answers back into them.
        ax = plat::MOUSE_RESET;
        Go_Mouse(&ax, &bx, &cx, &dx);
        Cursor_Mouse(1);
        Go_Mouse(&r[0], &r[1], &r[2], &r[3]);  // function 77: nothing, registers back as they were
    });
    // The mouse state is read after the run is over, as it outlives the host.
    const auto& m = plat::mouse_state();
    EXPECT_EQ(m.x, 319);
    EXPECT_EQ(m.y, 239);
    EXPECT_EQ(m.max_x, 638);
    EXPECT_EQ(m.max_y, 478);
    // Zero means shown; hiding takes the counter below it.
    EXPECT_EQ(m.visibility, 0);
    EXPECT_EQ(m.screen_mask[0], 0xF3FF);
    EXPECT_EQ(m.cursor_mask[15], 0xFFFF);
    EXPECT_EQ(r[1], 78);
    EXPECT_EQ(r[2], 79);
}

TEST(Mouse, NoDriverEndsTheProgramWithItsMessage)
{
    headless::Options o;
    o.no_mouse = true;
    auto h = headless::run_script(
        "",
        [] {
            Avvio_Grafica();
            Cursor_Mouse(1);
            return 0;
        },
        o);
    EXPECT_EQ(h->end(), headless::RunEnd::Exited);
    // The status comes from the exit inside Cursor_Mouse, not from the function's own return 0,
    // which is not reached.
    EXPECT_EQ(h->exit_code(), 1);
    EXPECT_EQ(h->console(), "Driver del mouse non presente.\n");
    EXPECT_FALSE(h->display_open());
}

TEST(Mouse, OffTwiceOnOnceStaysHidden)
{
    disegna([] {
        Cursor_Mouse(1);
        Mouse_Off();
        Mouse_Off();
        Mouse_On();
    });
    // Hiding is counted, so every Mouse_Off needs its own Mouse_On: from 0 two of them give -2,
    // and one Mouse_On only brings it back to -1.
    EXPECT_LT(plat::mouse_state().visibility, 0);
}

TEST(Mouse, EveryCursorShapeHasAPicture)
{
    for (int n = 0; n < 15; n++) {
        // A shape is 32 words: 16 rows of screen mask, then 16 of cursor mask. A row with 0xFFFF
        // in the first and 0 in the second leaves the background as it is, so only the other rows
        // are counted as visible.
        const uint16_t* f = Forma_Cursore(n);
        int visibili = 0;
        for (int r = 0; r < 16; r++)
            visibili += f[r] != 0xFFFF || f[16 + r] != 0;
        EXPECT_GT(visibili, 5) << "shape " << n;
    }
    // Numbers outside 0..14 fall back to shape 0; the pointers themselves are compared.
    EXPECT_EQ(Forma_Cursore(15), Forma_Cursore(0));
    EXPECT_EQ(Forma_Cursore(-1), Forma_Cursore(0));
}

TEST(Grafica, StartFailureShowsTheTwoMessagesWaitsForAKeyAndExitsOne)
{
    headless::Options o;
    o.no_graphics = true;
    auto h = headless::run_script(
        "key x\n",
        [] {
            Avvio_Grafica();
            return 0;
        },
        o);
    EXPECT_EQ(h->exit_code(), 1);
    // rfind from position 0 tests only the start of the text; the cause that follows the prefix is
    // not fixed here.
    EXPECT_EQ(h->console().rfind("Errore grafico: ", 0), 0u);
    EXPECT_NE(h->console().find("\nPremere un tasto per terminare..."), std::string::npos);
    // The key was really waited for and taken before the exit.
    EXPECT_EQ(h->events_delivered(), 1u);
}

TEST(Grafica, ARefusedBuiltInDriverEndsQuietlyWithZero)
{
    auto h = headless::run_script("", [] {
        plat::graphics_refuse_registration(true);
        Avvio_Grafica();
        // Not reached: the 7 is there so that an exit code of 0 can only come from the program
        // ending itself.
        return 7;
    });
    EXPECT_EQ(h->end(), headless::RunEnd::Exited);
    EXPECT_EQ(h->exit_code(), 0);
    EXPECT_TRUE(h->console().empty());
}

}  // namespace
