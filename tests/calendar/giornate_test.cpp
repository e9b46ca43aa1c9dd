// The picker and the counters that the calendar dialogues leave behind,
// driven directly under the headless host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calendar/calendario.h"
#include "calendar/giornate.h"
#include "platform/headless/runner.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "ui/toolkit.h"

namespace {

// prima_riga is the y handed to selezione() as its first row; codice is the answer expected for a
// click at (x, y), either a row counted from 0 or 27 for Esc.
struct Clic {
    int x, y, prima_riga, codice;
};

// GoogleTest finds this overload through the argument's type, so a failing case shows its click
// instead of raw bytes.
void PrintTo(const Clic& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ") from " << c.prima_riga; }

class Selezione : public ::testing::TestWithParam<Clic> {};

TEST_P(Selezione, ClickHeightGivesTheRowAndTheButtonOrTheBottomGiveEsc)
{
    const Clic& c = GetParam();
    // No case expects -100, so a picker that never gave an answer cannot pass by chance.
    int codice = -100;
    headless::run_script("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n", [&] {
        Avvio_Grafica();
        // The picker remembers its last place from one call to the next; clearing it keeps each
        // case independent of the ones run before.
        azzera_selezione();
        codice = selezione(c.prima_riga, 13);
        return 0;
    });
    EXPECT_EQ(codice, c.codice);
}

// The rows agree with y - prima_riga divided by 13, cut towards zero, plus one when the remainder
// is 6 or more. From 153, y 158 leaves 5 and gives 0, while 159 leaves 6 and gives 1; 141 is -12
// and still 0, 140 is -13 and gives -1. From y 406 down x no longer matters and the code is 27.
// Above that only the button gives Esc: x 160 and 200 are inside it, 159 and 201 are not.
INSTANTIATE_TEST_SUITE_P(Geometria, Selezione,
                         ::testing::Values(Clic{100, 141, 153, 0}, Clic{100, 158, 153, 0}, Clic{100, 159, 153, 1},
                                           Clic{600, 185, 153, 3}, Clic{5, 197, 153, 3}, Clic{100, 140, 153, -1},
                                           Clic{100, 0, 153, -11}, Clic{100, 405, 153, 19}, Clic{100, 406, 153, 27},
                                           Clic{500, 410, 153, 27}, Clic{160, 390, 153, 27}, Clic{200, 415, 153, 27},
                                           Clic{159, 395, 153, 19}, Clic{201, 392, 153, 18}, Clic{100, 60, 46, 1}));

// The pointer goes back to the last click; a button already down when the
// picker starts picks that place at once. A new run starts from (50, 200).
TEST(Selezione, AButtonHeldDownPicksWhereTheLastClickWas)
{
    int primo = -100, secondo = -100;
    headless::run_script("click 180 400\npress 600 450\n", [&] {
        Avvio_Grafica();
        azzera_selezione();
        primo = selezione(153, 13);
        delay(300);
        kbhit();
        kbhit();
        secondo = selezione(153, 13);
        return 0;
    });
    EXPECT_EQ(primo, 27);
    // With y alone remembered, 400 - 153 = 247 would be row 19; only an x within the button turns
    // it into 27.
    EXPECT_EQ(secondo, 27);  // the "ESC" button again: x is remembered too
    int dopo_azzera = -100;
    headless::run_script("press 600 450\n", [&] {
        Avvio_Grafica();
        azzera_selezione();
        kbhit();
        kbhit();
        dopo_azzera = selezione(153, 13);
        return 0;
    });
    // The press itself is at y 450, which would give 27, so 4 shows that the remembered place is
    // used: 200 - 153 = 47 is 3 rows and a remainder of 8, hence row 4.
    EXPECT_EQ(dopo_azzera, 4);  // y 200 is the row of team 5
}

// The script of the dialogue without the two keys of the main menu.
std::string senza_menu(const std::string& s)
{
    // The first two lines of the script must be the menu keys: calendario() is called directly
    // here, and left in they would answer its first questions.
    size_t p = s.find('\n', s.find('\n') + 1);
    return s.substr(p + 1);
}

struct Contatori {
    int16_t nsquadre, ngiornate, punti;
};

// The starting values 7, 5 and 9 differ from what the dialogues set, so a counter that was not
// touched can be told from one that was written.
Contatori esegui_calendario(const std::string& script, Contatori prima = {7, 5, 9})
{
    Contatori c = prima;
    auto h = headless::run_script(script, [&] {
        Avvio_Grafica();
        azzera_selezione();
        iniz();
        calendario(&c.nsquadre, &c.ngiornate, &c.punti);
        return 0;
    });
    // The dialogue must come back by itself; a script that leaves it waiting for another key fails
    // here.
    EXPECT_EQ(h->end(), headless::RunEnd::Returned) << h->idle_reason();
    return c;
}

prova::NuovoCampionato quattro_squadre()
{
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(4);
    nc.punti = 2;
    nc.giornate = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{4, 1}, {2, 3}}};
    return nc;
}

TEST(Calendario, CompleteCalendarSetsTheRoundsCountToR)
{
    Contatori c = esegui_calendario(senza_menu(prova::script_nuovo_campionato(quattro_squadre())));
    EXPECT_EQ(c.nsquadre, 4);
    // Only three rounds are clicked; the mirrored second leg brings the count to 2 * (4 - 1) = 6.
    EXPECT_EQ(c.ngiornate, 6);
    EXPECT_EQ(c.punti, 2);
}

TEST(Calendario, NoAfterRoundOneLeavesTheRoundsCountAtZero)
{
    auto nc = quattro_squadre();
    nc.giornate.resize(1);
    Contatori c = esegui_calendario(senza_menu(prova::script_nuovo_campionato(nc)));
    EXPECT_EQ(c.nsquadre, 4);
    // While the calendar is incomplete the count is the index of the last round entered, so 0 here
    // goes with one defined round. Whether a round exists is asked of giornata_definita(), not of
    // the count.
    EXPECT_EQ(c.ngiornate, 0);
    EXPECT_TRUE(giornata_definita(0));
    EXPECT_FALSE(giornata_definita(1));
}

TEST(Calendario, SecondLegByHandToTheLastRoundAlsoEndsAtR)
{
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(2);
    nc.giornate = {{{1, 2}}, {{1, 2}}};
    nc.ritorno_automatico = false;
    Contatori c = esegui_calendario(senza_menu(prova::script_nuovo_campionato(nc)));
    EXPECT_EQ(c.ngiornate, 2);
    EXPECT_STREQ(matrice[1][0][0], "Squadra 1");  // as clicked, not mirrored
}

// "ESC" in round 2 abandons the championship and keeps the round it was at.
TEST(Calendario, EscDuringTheRoundsAbandonsTheChampionship)
{
    auto nc = quattro_squadre();
    nc.giornate.resize(2);
    std::string s = senza_menu(prova::script_nuovo_campionato(nc));
    s = s.substr(0, s.rfind("key s\nkey n\n"));  // round 2 clicked, not confirmed
    // Without its fourth click the round still waits for a team, so the next click reaches the
    // picker and not a question.
    s = s.substr(0, s.rfind("click"));
    s += "click 400 410\nkey s\n";
    Contatori c = esegui_calendario(s);
    EXPECT_EQ(c.nsquadre, 0);
    EXPECT_EQ(c.ngiornate, 1);
    EXPECT_EQ(c.punti, 2);
}

TEST(Calendario, ZeroTeamsLeavesNoChampionship)
{
    Contatori c = esegui_calendario("key n\nkey Enter\n");
    EXPECT_EQ(c.nsquadre, 0);
    EXPECT_EQ(c.ngiornate, 0);
    // The points are not reached when the number of teams is zero, so they keep the starting 9.
    EXPECT_EQ(c.punti, 9);
}

// An empty name asks whether to leave: "n" asks the same team again, "s" leaves.
TEST(Calendario, LeavingDuringTheNamesKeepsThePointsJustEntered)
{
    Contatori c = esegui_calendario(
        "key n\ntype 3\nkey Enter\nkey Backspace\ntype 12\nkey Enter\nkey n\n"
        "type Alfa\nkey Enter\nkey Enter\nkey n\nkey Enter\nkey s\n");
    EXPECT_EQ(c.nsquadre, 0);
    EXPECT_EQ(c.ngiornate, 0);
    EXPECT_EQ(c.punti, 12);
    // Leaving clears the number of teams but not the names already typed.
    EXPECT_STREQ(squadre[0], "Alfa");
}

TEST(Calendario, AnArchiveThatCannotBeOpenedLeavesTheOtherCountersAlone)
{
    prova::CartellaTemporanea cartella;
    Contatori c = esegui_calendario("key s\ntype manca\nkey Enter\nkey Space\n");
    EXPECT_EQ(c.nsquadre, 0);
    EXPECT_EQ(c.ngiornate, 5);
    EXPECT_EQ(c.punti, 9);
}

// ritorno is 0 when old_cal() only shows a message and 1 when it went on to the rounds, even if
// Esc then cut them short.
struct Continua {
    int ritorno;
    int16_t ngiornate;
    int risultato;
};

// Teams and rounds must be in memory before the call: unlike esegui_calendario() this does not run
// iniz().
Continua esegui_old_cal(const std::string& script, int n, int16_t ngiornate)
{
    Continua c{0, ngiornate, -1};
    auto h = headless::run_script(script, [&] {
        Avvio_Grafica();
        azzera_selezione();
        c.ritorno = old_cal(n, &c.ngiornate, "prova");
        return 0;
    });
    EXPECT_EQ(h->end(), headless::RunEnd::Returned) << h->idle_reason();
    return c;
}

// The pairs repeat the names in squadre letter for letter, since matrice holds teams by name and
// not by number.
void primo_girone_4()
{
    iniz();
    for (int i = 0; i < 4; i++)
        std::snprintf(squadre[i], LUNG_NOME, "Squadra %d", i + 1);
    const char* const coppie[3][2][2] = {{{"Squadra 1", "Squadra 2"}, {"Squadra 3", "Squadra 4"}},
                                         {{"Squadra 1", "Squadra 3"}, {"Squadra 4", "Squadra 2"}},
                                         {{"Squadra 4", "Squadra 1"}, {"Squadra 2", "Squadra 3"}}};
    for (int g = 0; g < 3; g++)
        for (int m = 0; m < 2; m++)
            for (int s = 0; s < 2; s++)
                std::strcpy(matrice[g][m][s], coppie[g][m][s]);
}

TEST(OldCal, EscMakesTheRoundUndefinedAndKeepsTheCount)
{
    primo_girone_4();
    // An empty first name is enough to make round 3 undefined, so old_cal() resumes there.
    matrice[2][0][0][0] = '\0';
    Continua c = esegui_old_cal(prova::clic_squadra(2) + "\n" + prova::clic_squadra(3) + "\nclick 180 400\n", 4, 1);
    EXPECT_EQ(c.ritorno, 1);
    EXPECT_EQ(c.ngiornate, 1);
    EXPECT_FALSE(giornata_definita(2));
    // The set-up had "Squadra 1" in this place, so the name comes from the second click.
    EXPECT_STREQ(matrice[2][0][1], "Squadra 3");  // stays behind, but does not count
}

TEST(OldCal, AllRoundsDefinedButNotCountedCompletesAtOnce)
{
    primo_girone_4();
    compila_ritorno(4);
    // The empty script proves that nothing is asked: all six rounds are found defined and the
    // count goes from 5 to 6.
    Continua c = esegui_old_cal("", 4, 5);
    EXPECT_EQ(c.ritorno, 1);
    EXPECT_EQ(c.ngiornate, 6);
}

TEST(OldCal, NothingInMemoryOrACompleteCalendarOnlyShowsAMessage)
{
    Continua vuoto = esegui_old_cal("key Space\n", 0, 0);
    EXPECT_EQ(vuoto.ritorno, 0);
    EXPECT_EQ(vuoto.ngiornate, 0);
    primo_girone_4();
    compila_ritorno(4);
    // The same rounds with a count of 5 are completed in the test above; it is the count of 6 that
    // makes the calendar complete.
    Continua completo = esegui_old_cal("key Space\n", 4, 6);
    EXPECT_EQ(completo.ritorno, 0);
    EXPECT_EQ(completo.ngiornate, 6);
}

// Stopped right after the first leg: the mirror is the first thing offered.
TEST(OldCal, ResumingAtTheSecondLegOffersTheMirrorAtOnce)
{
    primo_girone_4();
    Continua c = esegui_old_cal("key s\n", 4, 2);
    EXPECT_EQ(c.ritorno, 1);
    EXPECT_EQ(c.ngiornate, 6);
    // Round 6 mirrors round 3, whose second match is 2 - 3, so it reads 3 - 2.
    EXPECT_STREQ(matrice[5][1][0], "Squadra 3");
    EXPECT_STREQ(matrice[5][1][1], "Squadra 2");
}

// With the second leg begun by hand the mirror is not offered again.
TEST(OldCal, PastTheFirstLegTheAutomaticSecondLegIsNotOffered)
{
    primo_girone_4();
    // One match is enough for round 4 to count as defined, so the clicks below fill round 5.
    std::strcpy(matrice[3][0][0], "Squadra 2");
    std::strcpy(matrice[3][0][1], "Squadra 1");
    std::string s;
    for (int k : {3, 1, 2, 4})
        s += prova::clic_squadra(k) + "\n";
    Continua c = esegui_old_cal(s + "key s\nkey n\n", 4, 3);
    // "key s" confirms round 5 and "key n" stops there, leaving its index, 4, as the count.
    EXPECT_EQ(c.ngiornate, 4);
    EXPECT_STREQ(matrice[4][0][0], "Squadra 3");
    EXPECT_FALSE(giornata_definita(5));
}

}  // namespace
