// The main menu driven as a person would: clicks, hot keys, sub-choices, leaving.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "support/campionato_script.h"
#include "support/golden.h"
#include "support/programma.h"

namespace {

using prova::esegui;

const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";

// A pressed button draws its label two pixels right and down of the raised one.
bool premuto(const headless::HeadlessHost& h, const std::string& etichetta, int x, int y, int x1, int y1)
{
    for (const auto& t : h.texts())
        if (t.utf8 == etichetta && t.colour == WHITE && t.x == x + 2 + (x1 - x) / 2 && t.y == y + 2 + (y1 - y) / 2)
            return true;
    return false;
}

// Input_Sound is eight 20 ms tones; the bell is one.
int toni(const headless::HeadlessHost& h) { return static_cast<int>(h.tones().size()); }

struct ClicCase {
    int x, y;
    bool preme;
};

class ClicHelp : public ::testing::TestWithParam<ClicCase> {};

TEST_P(ClicHelp, TheBorderCountsAndOnePixelOutsideDoesNot)
{
    const ClicCase c = GetParam();
    auto h = esegui("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nkey Esc\nkey n\n" + ESCI);
    EXPECT_EQ(prova::trova_testo(*h, " 1) Help ") != nullptr, c.preme);
    EXPECT_EQ(h->exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bordi, ClicHelp,
                         ::testing::Values(ClicCase{40, 150, true}, ClicCase{180, 180, true}, ClicCase{110, 165, true},
                                           ClicCase{39, 165, false}, ClicCase{181, 165, false},
                                           ClicCase{110, 149, false}, ClicCase{110, 181, false}));

struct TastoCase {
    const char* tasto;
    const char* etichetta;
    int x, y, x1, y1;
    const char* poi;  // what brings the command back to the menu
};

class TastoCaldo : public ::testing::TestWithParam<TastoCase> {};

TEST_P(TastoCaldo, ReachesItsCommand)
{
    const TastoCase& c = GetParam();
    auto h = esegui(std::string("key ") + c.tasto + "\n" + c.poi + ESCI);
    EXPECT_TRUE(premuto(*h, c.etichetta, c.x, c.y, c.x1, c.y1)) << c.tasto;
    EXPECT_EQ(h->exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tasti, TastoCaldo,
                         ::testing::Values(TastoCase{"H", "Help", 40, 150, 180, 180, "key Esc\n"},
                                           TastoCase{"h", "Help", 40, 150, 180, 180, "key Esc\n"},
                                           TastoCase{"F", "Files", 40, 200, 180, 230, "key x\n"},
                                           TastoCase{"f", "Files", 40, 200, 180, 230, "key x\n"},
                                           TastoCase{"D", "Dati Statistici", 40, 250, 180, 280, "key x\n"},
                                           TastoCase{"d", "Dati Statistici", 40, 250, 180, 280, "key x\n"},
                                           TastoCase{"G", "Gestione Camp.", 40, 300, 180, 330, "key x\n"},
                                           TastoCase{"g", "Gestione Camp.", 40, 300, 180, 330, "key x\n"},
                                           TastoCase{"V", "Visualizza", 40, 350, 180, 380, "key x\n"},
                                           TastoCase{"v", "Visualizza", 40, 350, 180, 380, "key x\n"},
                                           TastoCase{"R", "Risultati", 220, 150, 360, 180, "key x\n"},
                                           TastoCase{"r", "Risultati", 220, 150, 360, 180, "key x\n"},
                                           TastoCase{"O", "Orologio", 220, 200, 360, 230, "key x\n"},
                                           TastoCase{"o", "Orologio", 220, 200, 360, 230, "key x\n"},
                                           TastoCase{"S", "Stampa", 220, 250, 360, 280, "key x\n"},
                                           TastoCase{"s", "Stampa", 220, 250, 360, 280, "key x\n"},
                                           TastoCase{"C", "Classifica", 220, 300, 360, 330, "key x\n"},
                                           TastoCase{"c", "Classifica", 220, 300, 360, 330, "key x\n"}));

TEST(Menu, AnUnknownKeySoundsTheWarningAndNothingElse)
{
    auto h = esegui("shot prima\nkey z\nshot dopo\n" + ESCI);
    EXPECT_EQ(h->tones().size(), 8u);
    EXPECT_EQ(h->shot("prima")->pixels, h->shot("dopo")->pixels);
}

TEST(Menu, AnotherKeyInTheFilesChoiceClearsTheWorkAreaSilently)
{
    auto h = esegui("key F\nkey 9\nshot dopo\n" + ESCI);
    ASSERT_NE(prova::trova_testo(*h, "1) Carica"), nullptr);
    EXPECT_EQ(prova::trova_testo(*h, "1) Carica")->colour, BLUE);
    EXPECT_EQ(prova::trova_testo(*h, "2) Salva")->x, 460);
    EXPECT_EQ(toni(*h), 0);
    const auto& dopo = *h->shot("dopo");
    for (int y = 130; y <= 392; y += 7)
        for (int x = 370; x <= 625; x += 9)
            ASSERT_EQ(prova::pixel(dopo, x, y), BROWN) << x << "," << y;
    EXPECT_EQ(prova::pixel(dopo, 41, 201), WHITE);  // Files raised again: its light edge is back
}

TEST(Menu, AKeyTypedWhileAChoiceWaitsForTheMouseDecidesIt)
{
    auto h = esegui("click 100 315\nahead x\npress 470 190\nrelease\nshot dopo\n" + ESCI);
    ASSERT_NE(prova::trova_testo(*h, "1) Nuovo Calendario"), nullptr);
    EXPECT_EQ(prova::trova_testo(*h, "1) Nuovo Calendario")->colour, WHITE);
    EXPECT_EQ(toni(*h), 0);  // the x was the choice, not a key for the menu
    EXPECT_EQ(prova::pixel(*h->shot("dopo"), 500, 190), BROWN);
    EXPECT_EQ(h->exit_code(), 0);
}

// "Risultati" and "Visualizza" refuse in a frame over the title; after the
// key the main screen is exactly the one the program started with.
TEST(Menu, RefusalsWithNothingInMemoryLeaveTheMainScreenAsItWas)
{
    auto h = esegui(
        "key R\nshot risultati\nkey x\nshot dopo_r\nkey V\nshot visualizza\nkey x\nshot dopo_v\n"
        "click 290 165\nkey x\nshot dopo_clic_r\nclick 110 365\nkey x\nshot dopo_clic_v\n" +
        ESCI);
    EXPECT_EQ(prova::conta_testi(*h, "Nessun dato in memoria !!!"), 8);  // four refusals, shadow and face
    for (const char* messaggio : {"risultati", "visualizza"}) {
        SCOPED_TRACE(messaggio);
        const auto* s = h->shot(messaggio);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(prova::pixel(*s, 300, 80), GREEN);  // the frame stands over the title bar
    }
    for (const char* dopo : {"dopo_r", "dopo_v", "dopo_clic_r", "dopo_clic_v"}) {
        SCOPED_TRACE(dopo);
        const auto* s = h->shot(dopo);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(prova::confronta_golden("principale", s->pixels.data()), "");
    }
    EXPECT_EQ(h->exit_code(), 0);
}

TEST(Menu, LeavingWithTheEscKeyAnsweredNoRelabelsTheExitButton)
{
    auto h = esegui("key Esc\nkey n\n" + ESCI);
    const auto* domanda = prova::trova_testo(*h, " Vuoi uscire s/n ? ");
    ASSERT_NE(domanda, nullptr);
    EXPECT_EQ(domanda->x, 420);
    EXPECT_EQ(domanda->font, TRIPLEX_FONT);
    EXPECT_EQ(domanda->colour, WHITE);
    EXPECT_EQ(prova::conta_testi(*h, "Esco al DOS"), 2);  // shadow and face, raised again
    EXPECT_EQ(h->exit_code(), 0);
}

TEST(Menu, LeavingWithAClickAnsweredNoKeepsTheLabel)
{
    auto h = esegui("click 290 365\nkey n\nshot dopo\n" + ESCI);
    EXPECT_EQ(prova::conta_testi(*h, "Esco al DOS"), 0);
    EXPECT_EQ(prova::pixel(*h->shot("dopo"), 221, 351), WHITE);
    EXPECT_EQ(prova::pixel(*h->shot("dopo"), 480, 165), BROWN);  // the question cleared
}

TEST(Menu, LeavesWithExitCodeZeroAfterTheClosingPlate)
{
    auto h = esegui(ESCI);
    EXPECT_EQ(h->end(), headless::RunEnd::Exited);
    EXPECT_EQ(h->exit_code(), 0);
    const auto* salva = prova::trova_testo(*h, " Vuoi salvare i dati s/n ? ");
    ASSERT_NE(salva, nullptr);
    EXPECT_EQ(salva->colour, BLUE);
    EXPECT_NE(prova::trova_testo(*h, "Programma realizzato da :"), nullptr);
    EXPECT_FALSE(h->display_open());
}

TEST(Menu, CtrlBreakAndCtrlCChangeNothing)
{
    auto h = esegui("key Ctrl-Break\nshot dopo\n" + ESCI);
    EXPECT_EQ(h->exit_code(), 0);
    EXPECT_EQ(toni(*h), 0);
    ASSERT_NE(h->shot("dopo"), nullptr);
    EXPECT_EQ(prova::confronta_golden("principale", h->shot("dopo")->pixels.data()), "");
    auto c = esegui("key Ctrl-C\n" + ESCI);
    EXPECT_EQ(c->exit_code(), 0);
    EXPECT_EQ(toni(*c), 8);  // Ctrl-C is an unknown key for the menu
}

TEST(Menu, TheClockStopsAtAKeyThatIsThenDiscarded)
{
    auto h = esegui("key O\nwait 700\nkey z\nshot dopo\n" + ESCI);
    EXPECT_EQ(toni(*h), 0);                                    // the z stopped the clock and was not taken as a command
    EXPECT_EQ(prova::pixel(*h->shot("dopo"), 20, 100), BLUE);  // the clock window is gone
    EXPECT_EQ(prova::pixel(*h->shot("dopo"), 100, 60), RED);
    EXPECT_EQ(h->exit_code(), 0);
}

// The team picker's last reading has the button down where the last team was
// picked; after "1) Nuovo Calendario" the main loop's next poll used to take
// it for a press of its own: row 17 at x 100 is inside "Visualizza", at x 300
// inside the exit button. No command may run from it, by either path.
struct UltimaScelta {
    bool col_mouse;  // "Gestione Camp." and "1) Nuovo Calendario" clicked, else typed
    int x;
};

void PrintTo(const UltimaScelta& u, std::ostream* os) { *os << (u.col_mouse ? "mouse" : "keys") << " x " << u.x; }

class DopoNuovoCalendario : public ::testing::TestWithParam<UltimaScelta> {};

TEST_P(DopoNuovoCalendario, NoCommandRunsFromThePickersLastClick)
{
    const UltimaScelta& u = GetParam();
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(20);
    prova::Giornata prima;
    for (int k = 1; k <= 15; k += 2)
        prima.push_back({k, k + 1});
    prima.push_back({17, 20});
    prima.push_back({19, 18});  // the last pick: team 18, row 17, y 373
    nc.giornate = {prima};
    std::string script = prova::script_nuovo_campionato(nc);
    const std::string ultimo = prova::clic_squadra(18) + "\n";
    ASSERT_EQ(ultimo, "click 100 373\n");
    script.replace(script.rfind(ultimo), ultimo.size(), "click " + std::to_string(u.x) + " 373\n");
    if (u.col_mouse)
        script.replace(0, std::string("key G\nkey 1\n").size(), "click 110 315\nclick 470 190\n");
    auto h = esegui(script + "shot menu\n" + ESCI);
    EXPECT_EQ(prova::trova_testo(*h, "Squadre partecipanti"), nullptr) << "Visualizza opened by itself";
    EXPECT_EQ(prova::conta_testi(*h, " Vuoi uscire s/n ? "), 1);
    const auto& menu = *h->shot("menu");
    for (int y = 160; y <= 178; y++)
        for (int x = 420; x <= 600; x++)
            ASSERT_EQ(prova::pixel(menu, x, y), BROWN) << "the exit question asked by itself, at " << x << "," << y;
    EXPECT_EQ(h->exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(Percorsi, DopoNuovoCalendario,
                         ::testing::Values(UltimaScelta{true, 100}, UltimaScelta{false, 300}, UltimaScelta{true, 300},
                                           UltimaScelta{false, 100}));

TEST(Menu, HotKeysTypedQuicklyAreTakenInTurn)
{
    auto h = esegui("burst 10 Gx\nshot dopo\n" + ESCI);
    ASSERT_NE(prova::trova_testo(*h, "1) Nuovo Calendario"), nullptr);
    EXPECT_EQ(toni(*h), 0);  // the x closed the choice; it was no key for the menu
    EXPECT_EQ(prova::pixel(*h->shot("dopo"), 500, 190), BROWN);
    EXPECT_EQ(h->exit_code(), 0);
}

}  // namespace
