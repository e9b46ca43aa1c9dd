// The clock over the screen, and the two sound signals.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "support/disegno.h"
#include "support/programma.h"
#include "ui/toolkit.h"

namespace {

struct OraCase {
    int h, m, s;
    const char* testo;
};

class OrologioOra : public ::testing::TestWithParam<OraCase> {};

TEST_P(OrologioOra, ShowsTheTimeWithItsBlanks)
{
    const OraCase& c = GetParam();
    headless::Options o;
    o.start_hour = c.h;
    o.start_minute = c.m;
    o.start_second = c.s;
    auto h = headless::run_script(
        "ahead x\n",
        [] {
            Avvio_Grafica();
            Orologio();
            return 0;
        },
        o);
    ASSERT_FALSE(h->texts().empty());
    EXPECT_EQ(h->texts().front().utf8, c.testo);
    EXPECT_EQ(h->texts().front().font, TRIPLEX_FONT);
    EXPECT_EQ(h->texts().front().size, 3);
    EXPECT_EQ(h->texts().front().x, 40 + 16);
}

INSTANTIATE_TEST_SUITE_P(Ore, OrologioOra,
                         ::testing::Values(OraCase{9, 5, 7, " 9: 05:  7"}, OraCase{23, 59, 59, "23: 59: 59"},
                                           OraCase{0, 0, 0, " 0: 00:  0"}));

TEST(Orologio, PutsTheScreenBackAndLeavesTheKeyForTheCaller)
{
    std::vector<uint8_t> prima, dopo;
    int tasto = 0, giri = 0;
    auto h = headless::run_script("wait 1000\nkey q\n", [&] {
        Avvio_Grafica();
        for (int y = 0; y < 480; y += 3) {
            setcolor(y % 16);
            line(0, y, 639, y + 40);
        }
        prima = prova::schermo_ora();
        Orologio();
        dopo = prova::schermo_ora();
        tasto = Leggi_Tasto();
        return 0;
    });
    for (const auto& t : h->texts())
        giri += t.font == TRIPLEX_FONT;
    EXPECT_EQ(prima, dopo);
    EXPECT_EQ(tasto, 'q');
    EXPECT_GE(giri, 3);  // refreshed about three times a second while it waited
}

TEST(Orologio, AKeyTypedAheadEndsItAfterTheFirstRefresh)
{
    auto h = headless::run_script("ahead x\n", [] {
        Avvio_Grafica();
        Orologio();
        return 0;
    });
    int giri = 0;
    for (const auto& t : h->texts())
        giri += t.font == TRIPLEX_FONT;
    EXPECT_EQ(giri, 1);
}

// A run that ends while the clock is shown (its script runs out there) leaves
// the clock's saved area taken; the next run of the program gives it back
// before anything else, and its own clock still puts the main screen back.
// The sanitizer build's leak check is what sees the area given back.
TEST(Orologio, ARunCutOffUnderTheClockLeavesNothingTakenForTheNext)
{
    headless::Options o;
    o.start_hour = 9;
    auto tagliata = prova::esegui("key O\n", o);
    EXPECT_EQ(tagliata->end(), headless::RunEnd::Idle) << "ended under the clock";
    EXPECT_EQ(prova::ultimo_testo(*tagliata, " 9: 00:  7")->font, TRIPLEX_FONT);

    auto dopo = prova::esegui("shot menu\nkey O\nkey x\nshot ancora\n");
    const headless::ShotEvent* menu = dopo->shot("menu");
    const headless::ShotEvent* ancora = dopo->shot("ancora");
    ASSERT_TRUE(menu && ancora);
    EXPECT_TRUE(menu->pixels == ancora->pixels);
}

TEST(Suoni, SirenAndRing)
{
    auto sirena = headless::run_script("", [] {
        Suono_Sirena();
        return 0;
    });
    const auto& s = sirena->tones();
    ASSERT_EQ(s.size(), 150u);
    EXPECT_EQ(s.front().hz, 400u);
    EXPECT_EQ(s[74].hz, 992u);
    EXPECT_EQ(s[75].hz, 1000u);
    EXPECT_EQ(s.back().hz, 408u);
    for (const auto& t : s)
        EXPECT_EQ(t.ms, 10u);

    auto squillo = headless::run_script("", [] {
        Suono_Telefono();
        return 0;
    });
    const auto& r = squillo->tones();
    ASSERT_EQ(r.size(), 28u);
    for (size_t i = 0; i < r.size(); i++) {
        EXPECT_EQ(r[i].hz, i % 2 ? 880u : 440u);
        EXPECT_EQ(r[i].ms, 30u);
    }
}

}  // namespace
