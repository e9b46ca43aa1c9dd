// The title, main and closing screens, pixel for pixel against their goldens.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/schermi.h"
#include "platform/graphics.h"
#include "platform/timing.h"
#include "support/disegno.h"
#include "support/golden.h"
#include "support/programma.h"
#include "ui/toolkit.h"

namespace {

// Draws a screen under a key script and returns its framebuffer, which the tests compare with a
// golden image or with a second drawing. Tests that need text positions or the way a run ended
// call headless::run_script instead, and then start the graphics themselves with Avvio_Grafica.
std::vector<uint8_t> schermo(const char* script, const std::function<void()>& f)
{
    return prova::disegna(f, script).fb;
}

TEST(Schermi, TitleScreen)
{
    uint64_t durata = 0;
    auto fb = schermo("", [&] {
        uint64_t t0 = plat::clock_ms();
        Presentazione();
        durata = plat::clock_ms() - t0;
    });
    EXPECT_EQ(prova::confronta_golden("titolo", fb.data()), "");
    EXPECT_EQ(durata, 2600u + 100u);  // the two pauses and the frame opening from its middle
}

TEST(Schermi, TheTitlesTwoPiecesJoin)
{
    auto h = headless::run_script("", [] {
        Avvio_Grafica();
        Presentazione();
        return 0;
    });
    const auto* primo = prova::ultimo_testo(*h, "Liga");
    const auto* ultima = prova::ultimo_testo(*h, "r");
    ASSERT_NE(primo, nullptr);
    ASSERT_NE(ultima, nullptr);
    EXPECT_EQ(primo->colour, YELLOW);
    EXPECT_EQ(ultima->colour, RED);
    // The second piece must start on the pixel right after the first one's right edge, box[2],
    // with neither gap nor overlap.
    EXPECT_EQ(ultima->x, primo->box[2] + 1);
    EXPECT_EQ(ultima->y, 130);
    EXPECT_LE(ultima->box[2], 580 - 10);  // inside the frame
}

TEST(Schermi, MainScreen)
{
    auto fb = schermo("", [] { Preparo_Schermo(); });
    EXPECT_EQ(prova::confronta_golden("principale", fb.data()), "");
}

TEST(Schermi, TheMainScreenDrawnAgainIsTheSame)
{
    auto una = schermo("", [] { Preparo_Schermo(); });
    auto due = schermo("", [] {
        Preparo_Schermo();
        // Stray text between the two drawings shows whether the second one covers what was already
        // on the screen.
        Scrivo_in_XY(400, 200, TRIPLEX_FONT, 1, 0, WHITE, "qualcosa");
        Preparo_Schermo();
    });
    EXPECT_EQ(una, due);
}

TEST(Schermi, ClosingPlateWaitsForAKey)
{
    int tasti_letti = -1;
    auto fb = schermo("key x\n", [&] { Targa(); });
    EXPECT_EQ(prova::confronta_golden("targa", fb.data()), "");
    auto h = headless::run_script("", [&] {
        Avvio_Grafica();
        Targa();
        // Reached only if Targa returns, so tasti_letti still at -1 proves that the plate held
        // without a key.
        tasti_letti = 1;
        return 0;
    });
    EXPECT_EQ(h->end(), headless::RunEnd::Idle);  // no key: it is still waiting
    EXPECT_EQ(tasti_letti, -1);
}

}  // namespace
