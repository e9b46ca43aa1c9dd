// Two teams side by side and their direct matches, on championships set up
// in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calendar/giornate.h"
#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "platform/mouse.h"
#include "standings/storia.h"
#include "state/stato.h"
#include "support/programma.h"

namespace {

using prova::testo_a;

// A team's position here is its index everywhere below: in squadre, in record, in the casa and
// ospite of a Partita and in clic_squadra. The screen numbers the teams from 1.
const char* const nomi[4] = {"Ascoli", "Brescia", "Cesena", "Dertona"};

// One cell of the calendar, round g and match m, both from 0. A risultato of "V" stands for a
// match still without a result.
struct Partita {
    int g, m;
    int casa, ospite;
    const char* risultato;
};

// Four teams, the calendar rounds given by their matches, and 1-0 in the
// first match of the season so that the command runs.
void prepara(const std::vector<Partita>& partite)
{
    // The program's state is global and shared by the tests, so the resets come before anything is
    // written; the names and results below are laid over them.
    azzera_memoria_programma();
    azzera_selezione();
    iniz();
    for (int i = 0; i < 4; i++) {
        std::strcpy(squadre[i], nomi[i]);
        std::strcpy(record[i].nome, nomi[i]);
    }
    // The calendar holds names, not indices: side 0 is the home team and side 1 the visitor. The
    // spelling must therefore be the one copied into squadre and record.
    for (const Partita& p : partite) {
        std::strcpy(matrice[p.g][p.m][0], nomi[p.casa]);
        std::strcpy(matrice[p.g][p.m][1], nomi[p.ospite]);
        std::strcpy(risultati[p.g][p.m], p.risultato);
    }
}

// Round 0 played, round 1 half played, the rest of the calendar open.
const std::vector<Partita> calendario = {
    {0, 0, 0, 1, "2-1"}, {0, 1, 2, 3, "0-0"}, {1, 0, 3, 0, "V"}, {1, 1, 1, 2, "3-3"},
    {2, 0, 0, 2, "V"},   {2, 1, 3, 1, "V"},   {3, 0, 1, 0, "V"}, {3, 1, 3, 2, "V"},
    {4, 0, 0, 3, "V"},   {4, 1, 2, 1, "V"},   {5, 0, 2, 0, "V"}, {5, 1, 1, 3, "V"},
};

// Team k's line is drawn at y 43 + 13 * k, and the click lands 3 pixels below that: k = 2 clicks
// at y 72 on the line drawn at 69.
std::string clic_squadra(int k) { return "click 100 " + std::to_string(46 + 13 * k) + "\n"; }

// Each button belongs to one screen: this one to the list where the teams are picked, the next two
// to the page shown after a pair.
const char* const ESC_LISTA = "click 200 312\n";
const char* const ESC_FINE = "click 75 385\n";
const char* const CONTINUA = "click 75 445\n";

// The host outlives the run so that a test can search the texts it recorded; risultato is what
// storia returned, passed through as the exit code.
struct Esito {
    std::unique_ptr<headless::HeadlessHost> host;
    int risultato;
};

// ngiornate is the index of the last round searched, so 5 covers the six rounds of calendario.
// ritocca runs after prepara, or its changes would be overwritten; being a plain function pointer,
// it takes only lambdas without captures.
Esito storia_su(const std::vector<Partita>& partite, const std::string& script, int ngiornate = 5,
                void (*ritocca)() = nullptr)
{
    auto h = headless::run_script(script, [&] {
        prepara(partite);
        if (ritocca)
            ritocca();
        return storia(4, ngiornate);
    });
    // Read before the move: braced initialisers are evaluated in order, so h would already be
    // empty if exit_code() were called as the second one.
    int r = h->exit_code();
    return {std::move(h), r};
}

// Counts the white texts on line y from x 130 rightwards, whatever they say. Zero proves that a
// direct match was not written there, which a search for one exact text could not.
int testi_in_riga(const headless::HeadlessHost& h, int y)
{
    int n = 0;
    for (const auto& e : h.texts())
        n += e.y == y && e.x >= 130 && e.colour == WHITE;
    return n;
}

TEST(Storia, RefusesWithoutChampionshipOrResult)
{
    // Each case fails one condition only: no teams but a first result present, then four teams
    // with the first match still open.
    struct Caso {
        int squadre;
        const char* primo;
        const char* messaggio;
    };
    for (const Caso& c : {Caso{0, "2-1", "Nessun dato in memoria !!!"}, Caso{4, "V", "Nessun risultato inserito !!"}}) {
        SCOPED_TRACE(c.messaggio);
        auto h = headless::run_script("key x\n", [&] {
            prepara(calendario);
            std::strcpy(risultati[0][0], c.primo);
            return storia(c.squadre, 5);
        });
        EXPECT_EQ(h->exit_code(), 0);
        const auto* m = testo_a(*h, c.messaggio, 373, 180);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->colour, GREEN);
        EXPECT_EQ(prova::trova_testo(*h, "Squadre"), nullptr);
        // The framebuffer is read once the run is over, so these are pixels of the final screen,
        // at x 400, y 200 and at x 41, y 251.
        const uint8_t* fb = plat::framebuffer();
        EXPECT_EQ(fb[200 * SCREEN_W + 400], BROWN);
        EXPECT_EQ(fb[251 * SCREEN_W + 41], WHITE);  // the button raised again
        EXPECT_NE(prova::ultimo_testo(*h, "Dati Statistici"), nullptr);
    }
}

TEST(Storia, PickScreenListsTheTeamsAndShowsThePicks)
{
    // The picks go against the list order on purpose: Cesena, third in the list, must take the
    // upper place at y 210 and Ascoli the lower one at y 270.
    Esito e = storia_su(calendario, clic_squadra(2) + clic_squadra(0) + "key x\n" + ESC_FINE);
    EXPECT_EQ(e.risultato, 1);
    for (int k = 0; k < 4; k++) {
        const auto* l = testo_a(*e.host, std::to_string(k + 1) + "° " + nomi[k], 20, 43 + 13 * k);
        ASSERT_NE(l, nullptr) << k;
        EXPECT_EQ(l->colour, BLACK);
    }
    EXPECT_NE(prova::trova_testo(*e.host, "Squadre"), nullptr);
    EXPECT_NE(testo_a(*e.host, "Confronto tra ", 300, 240), nullptr);
    const auto* prima = testo_a(*e.host, "Cesena", 390, 210);
    ASSERT_NE(prima, nullptr);
    EXPECT_EQ(prima->size, 2);
    EXPECT_EQ(prima->colour, WHITE);
    EXPECT_NE(testo_a(*e.host, "Ascoli", 390, 270), nullptr);
    EXPECT_NE(prova::trova_testo(*e.host, "Premere un tasto per continuare ..."), nullptr);
    // The first team's panel is on the left.
    const auto* a = prova::trova_testo(*e.host, "Segni 1=0  X=0  2=0 ");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 20);
}

// Written straight into the record, with no matches behind it. Sign 1 is home wins plus away
// defeats, 3 + 2 = 5; X is the 4 draws; sign 2 is home defeats plus away wins, 0 + 1 = 1. The
// English average is -2 for two home draws, +1 for the away win and -2 for two away defeats: -3.
void segni_di_cesena()
{
    RecordSquadra& r = record[2];
    r.vinte_casa = 3;
    r.perse_fuori = 2;
    r.pareggiate = 4;
    r.pareggiate_casa = 2;
    r.pareggiate_fuori = 2;
    r.vinte_fuori = 1;
    r.perse_casa = 0;
    r.vinte = 4;
    r.perse = 2;
    r.media_inglese = -3;
    r.punti = 16;
}

TEST(Storia, StatisticsOfBothTeams)
{
    Esito e = storia_su(calendario, clic_squadra(2) + clic_squadra(1) + "key x\nkey Esc\n", 5, segni_di_cesena);
    EXPECT_EQ(e.risultato, 1);
    struct Riga {
        int y;
        const char* testo;
    };
    // Left panel only, top to bottom: the totals, then the home figures from y 177 and the away
    // ones from y 288. Home and away wins and defeats differ, so swapped fields would show.
    const Riga righe[] = {
        {40, "Punti : 16"},         {79, "Partite Vinte : 4 Pareg.: 4 Perse : 2"},
        {92, "Media Inglese : -3"}, {177, "Partite Vinte : 3"},
        {190, "Partite Perse : 0"}, {203, "Partite pareggiate : 2"},
        {288, "Partite Vinte : 1"}, {301, "Partite Perse : 2"},
    };
    for (const Riga& r : righe) {
        const auto* t = testo_a(*e.host, r.testo, 20, r.y);
        ASSERT_NE(t, nullptr) << r.testo;
        EXPECT_EQ(t->font, SMALL_FONT);
        EXPECT_EQ(t->size, 4);
        EXPECT_EQ(t->colour, WHITE);
    }
    const auto* segni = testo_a(*e.host, "Segni 1=5  X=4  2=1 ", 20, 327);
    ASSERT_NE(segni, nullptr);
    EXPECT_EQ(segni->colour, BLACK);
    // Brescia, the second pick, fills the right panel at x 328. Its record was left untouched, and
    // an average of zero is written with a plus sign.
    EXPECT_NE(testo_a(*e.host, "Media Inglese : +0", 328, 92), nullptr);
    const auto* casa = testo_a(*e.host, "CASA", 20, 112);
    ASSERT_NE(casa, nullptr);
    EXPECT_EQ(casa->colour, GREEN);
    const auto* fuori = testo_a(*e.host, "FUORI", 328, 223);
    ASSERT_NE(fuori, nullptr);
    EXPECT_EQ(fuori->colour, BLUE);
    const auto* sd = testo_a(*e.host, "Scontri Diretti", 220, 370);
    ASSERT_NE(sd, nullptr);
    EXPECT_EQ(sd->colour, YELLOW);
}

TEST(Storia, HeadToHead)
{
    struct Caso {
        const char* che_cosa;
        int prima, seconda;
        const char* a410;  // nullptr: nothing on that line
        const char* a430;
        bool nessuna;
    };
    const Caso casi[] = {
        {"first leg played, return open", 0, 1, " Ascoli Brescia 2-1  ", nullptr, false},
        {"the other way round", 1, 0, nullptr, " Ascoli Brescia 2-1  ", false},
        {"a match found without result ends the search", 0, 2, nullptr, nullptr, true},
        {"the same team twice", 3, 3, nullptr, nullptr, true},
        {"both legs", 1, 2, " Brescia Cesena 3-3  ", " Cesena Brescia 1-0  ", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.che_cosa);
        auto ritocca = [] {
            // Cesena - Brescia played early in round 4; Ascoli - Cesena has a
            // later occurrence with a result, which is never looked at.
            std::strcpy(risultati[4][1], "1-0");
            // This replaces Brescia - Dertona in the last round. Ascoli - Cesena is then found
            // first in round 2, still "V", and the 4-4 must not appear.
            std::strcpy(matrice[5][1][0], nomi[0]);
            std::strcpy(matrice[5][1][1], nomi[2]);
            std::strcpy(risultati[5][1], "4-4");
        };
        Esito e =
            storia_su(calendario, clic_squadra(c.prima) + clic_squadra(c.seconda) + "key x\nkey Esc\n", 5, ritocca);
        if (c.a410)
            EXPECT_NE(testo_a(*e.host, c.a410, 270, 410), nullptr);
        else
            EXPECT_EQ(testi_in_riga(*e.host, 410), 0);
        if (c.a430)
            EXPECT_NE(testo_a(*e.host, c.a430, 270, 430), nullptr);
        else
            EXPECT_EQ(testi_in_riga(*e.host, 430), 0);
        // The message is expected only when both lines are empty; a single leg played is enough to
        // suppress it.
        EXPECT_EQ(testo_a(*e.host, "Per il momento non si sono ancora incontrate", 160, 420) != nullptr, c.nessuna);
    }
}

// Rounds beyond the entered calendar hold stale names that must not count.
TEST(Storia, OnlyTheEnteredCalendarIsSearched)
{
    auto ritocca = [] {
        std::strcpy(risultati[3][0], "5-0");  // Brescia - Ascoli, round 4
    };
    // Limit 3 still includes round index 3, where the 5-0 is; limit 2 stops just before it, with
    // the same data in memory.
    Esito dentro = storia_su(calendario, clic_squadra(1) + clic_squadra(0) + "key x\nkey Esc\n", 3, ritocca);
    EXPECT_NE(testo_a(*dentro.host, " Brescia Ascoli 5-0  ", 270, 410), nullptr);
    Esito fuori = storia_su(calendario, clic_squadra(1) + clic_squadra(0) + "key x\nkey Esc\n", 2, ritocca);
    EXPECT_EQ(testi_in_riga(*fuori.host, 410), 0);
    // The result stays but the home name is emptied, so the match can no longer be found by its
    // names even though the limit of 5 covers its round.
    auto indefinita = [] {
        std::strcpy(risultati[3][0], "5-0");
        matrice[3][0][0][0] = '\0';
    };
    Esito vuota = storia_su(calendario, clic_squadra(1) + clic_squadra(0) + "key x\nkey Esc\n", 5, indefinita);
    EXPECT_EQ(testi_in_riga(*vuota.host, 410), 0);
}

// The "ESC" button and the Esc key alike; a key before it is dropped.
TEST(Storia, EscAtEitherPickLeavesAtOnce)
{
    for (const char* esc : {ESC_LISTA, "key Esc\n"})
        for (int prima : {0, 1}) {
            SCOPED_TRACE(std::to_string(prima) + " " + esc);
            // With prima at 1 a team is already picked and a stray key follows, so Esc arrives at
            // the second pick instead of the first.
            std::string script = prima ? clic_squadra(1) + "key s\n" + esc : std::string(esc);
            Esito e = storia_su(calendario, script + "key x\n");
            EXPECT_EQ(e.risultato, 1);
            EXPECT_EQ(prova::trova_testo(*e.host, "Scontri Diretti"), nullptr);
            // Click, stray key and Esc make three events, Esc alone makes one. The closing "key x"
            // stays undelivered, which shows that storia returned at once without waiting for
            // another key.
            EXPECT_EQ(e.host->events_delivered(), prima ? 3u : 1u);
            EXPECT_EQ(plat::mouse_state().visibility, -1);
        }
}

// The lines run from y 43 to y 82, while the stray clicks fall at y 30 and y 124. Neither may use
// up a pick: Dertona must still come first and Brescia second.
TEST(Storia, ClicksOnNoTeamLinePickNothing)
{
    // Above the first line, then below the last team: both ignored.
    Esito e = storia_su(calendario, "click 100 30\nclick 100 " + std::to_string(46 + 13 * 6) + "\n" + clic_squadra(3) +
                                        clic_squadra(1) + "key x\nkey Esc\n");
    EXPECT_NE(testo_a(*e.host, "Dertona", 390, 210), nullptr);
    EXPECT_NE(testo_a(*e.host, "Brescia", 390, 270), nullptr);
    EXPECT_EQ(e.risultato, 1);
}

TEST(Storia, AfterAPairAnotherOrLeave)
{
    struct Caso {
        const char* che_cosa;
        std::string fine;
        // How many times the pick screen is drawn: 2 when the program goes back to it after the
        // pair, 1 when it leaves.
        int liste;
    };
    const Caso casi[] = {
        {"CONTINUA", CONTINUA, 2},
        {"any key", "key Enter\n", 2},
        {"the ESC button", ESC_FINE, 1},
        {"the Esc key", "key Esc\n", 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.che_cosa);
        // ESC_LISTA closes the second pick screen in the two cases that go back to it. In the
        // other two storia has already returned, with the same result of 1.
        Esito e = storia_su(calendario, clic_squadra(0) + clic_squadra(1) + "key x\n" + c.fine + ESC_LISTA + "key x\n");
        EXPECT_EQ(e.risultato, 1);
        EXPECT_EQ(prova::conta_testi(*e.host, "Confronto tra "), c.liste);
        EXPECT_EQ(prova::conta_testi(*e.host, "Scontri Diretti"), 2);  // face and shadow of one screen
    }
}

}  // namespace
