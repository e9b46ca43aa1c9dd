// The views of teams, the whole calendar and single rounds, driven key by
// key and click by click under the headless host on championships set up in
// the tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "output/visualizza.h"
#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/golden.h"
#include "support/programma.h"

namespace {

// Runs visualizza() from scripts of keys and clicks and compares the texts it drew with the names,
// places and colours expected. vista() fills the global tables inside the run, calls the view and
// hands back the host. schermate() then cuts the host's text log into one entry per round title,
// and cerca() looks a string up in one entry. The two set-ups zero the tables first, and some
// checks read matrice again after the run. The names here stand for the team indexes 0 to 4 used
// by cinque_squadre() and a_riposo().
const char* const cinque[] = {"Aurora", "Borgo", "Castello", "Dinamo", "Empoli"};

// Five teams, every round of the first leg a round-robin with one team
// resting, the second leg mirrored; a few results as the accounting stores them.
void cinque_squadre(const char* evidenza = NESSUNA_EVIDENZA)
{
    // The tables outlive a run, so what an earlier test left in them is cleared before the new
    // names go in.
    azzera_memoria_programma();
    iniz();
    for (int i = 0; i < 5; i++) {
        std::strcpy(squadre[i], cinque[i]);
        std::strcpy(record[i].nome, cinque[i]);
    }
    std::strcpy(squ_vis, evidenza);
    // andata[g][m] holds the indexes of the home and the away team: round 0 plays 0-1 and 2-3, so
    // 4 rests. Each index is missing from one round, and a_riposo() lists those gaps, so a change
    // here needs one there.
    const int andata[5][2][2] = {
        {{0, 1}, {2, 3}}, {{4, 0}, {1, 2}}, {{3, 4}, {0, 2}}, {{1, 3}, {2, 4}}, {{0, 3}, {4, 1}}};
    for (int g = 0; g < 5; g++)
        for (int m = 0; m < 2; m++) {
            std::strcpy(matrice[g][m][0], cinque[andata[g][m][0]]);
            std::strcpy(matrice[g][m][1], cinque[andata[g][m][1]]);
        }
    // Works from the first leg, so it comes after the loop, and puts the mirrored rounds at
    // indexes 5 to 9: Empoli - Aurora at index 1 becomes Aurora - Empoli at index 6.
    compila_ritorno(5);
    std::strcpy(risultati[0][0], "2-1");
    std::strcpy(risultati[0][1], "10-0");
    std::strcpy(risultati[1][0], "N.V.");
    std::strcpy(risultati[2][1], "Ant.");
}

// Who rests in round g (0-based) of the five: the one in no match.
const char* a_riposo(int g)
{
    // The index absent from each row of andata. The second leg repeats the order of the rests,
    // hence the remainder: g = 6 gives 6 % 5 = 1, riposa[1] is 3, Dinamo.
    const int riposa[5] = {4, 3, 1, 0, 2};
    return cinque[riposa[g % 5]];
}

// The view's result becomes the run's exit code and, when esito is not null, is copied there too.
// A script has to include the keys that close the view, otherwise the run ends as Idle and not as
// Returned.
std::unique_ptr<headless::HeadlessHost> vista(
    const std::string& script, int nsquadre = 5, int* esito = nullptr,
    const std::function<void()>& prepara = [] { cinque_squadre(); }, const std::string& foto = "")
{
    headless::Options o;
    o.shots_dir = foto;
    auto h = headless::run_script(
        script,
        [&] {
            prepara();
            int r = visualizza(nsquadre);
            if (esito)
                *esito = r;
            return r;
        },
        o);
    return h;
}

// What was drawn while each round was on show, round by round in the order
// shown: a round begins with the face of its title.
struct Schermata {
    std::string titolo;
    // Borrowed from the host's log, so the entry must not be used once its host is gone; titolo is
    // a copy.
    std::vector<const headless::TextEvent*> testi;
};

std::vector<Schermata> schermate(const headless::HeadlessHost& h)
{
    std::vector<Schermata> v;
    for (const auto& e : h.texts()) {
        // Only the magenta face opens an entry, so a black shadow with the same words does not
        // count as a round. Texts before the first title, those of the team screen, are dropped. A
        // shadow drawn just ahead of the next title falls into the preceding entry, where cerca()
        // skips it by colour.
        bool titolo = e.colour == MAGENTA && e.utf8.find("° Giornata") != std::string::npos;
        if (titolo)
            v.push_back({e.utf8, {}});
        else if (!v.empty())
            v.back().testi.push_back(&e);
    }
    return v;
}

// Compares whole strings, so a team has to be sought with the blank the view puts after its name,
// as in "Aurora ". Gives the first match in drawing order, or null.
const headless::TextEvent* cerca(const Schermata& s, const std::string& t)
{
    // Shadows are black; the text is the face drawn after them.
    for (const auto* e : s.testi)
        if (e->utf8 == t && e->colour != BLACK)
            return e;
    return nullptr;
}

// Each string is a complete script line with its newline, so the joined result fits between other
// lines.
std::vector<std::string> tasti(int n, const char* tasto)
{
    return std::vector<std::string>(static_cast<size_t>(n), std::string("key ") + tasto + "\n");
}

std::string unisci(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v)
        s += x;
    return s;
}

TEST(Visualizza, FiveTeamsOneRestingEachMatchdayUpToTheSeasonsEnd)
{
    // Through all ten rounds and on past the end, as far as the calendar's
    // 38 rounds, where the index stays.
    auto h = vista("key c\n" + unisci(tasti(39, "+")) + "key Esc\n");
    auto v = schermate(*h);
    // One title on opening and one for each of the 39 presses; the last two repeat round 38.
    ASSERT_EQ(v.size(), 40u);
    for (int g = 0; g < 10; g++) {
        SCOPED_TRACE(g + 1);
        const Schermata& s = v[static_cast<size_t>(g)];
        EXPECT_EQ(s.titolo, std::to_string(g + 1) + "° Giornata");
        for (int m = 0; m < 2; m++) {
            // The expected names come from matrice as the run left it, so nothing may reset the
            // tables before this loop.
            const auto* casa = cerca(s, std::string(matrice[g][m][0]) + " ");
            const auto* ospite = cerca(s, std::string(matrice[g][m][1]) + " ");
            ASSERT_NE(casa, nullptr);
            ASSERT_NE(ospite, nullptr);
            EXPECT_EQ(casa->x, 120);
            EXPECT_EQ(ospite->x, 300);
            EXPECT_EQ(casa->y, 100 + 15 * m);
            EXPECT_EQ(casa->colour, BROWN);
        }
        int riposi = 0;
        // With position 0, rfind() matches only at the start of the text. Every colour is counted,
        // so a rest line drawn twice would fail as well.
        for (const auto* e : s.testi)
            riposi += e->utf8.rfind(" RIPOSA ", 0) == 0;
        EXPECT_EQ(riposi, 1);
        const auto* r = cerca(s, std::string(" RIPOSA ") + a_riposo(g));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->x, 160);
        EXPECT_EQ(r->y, 280);
        EXPECT_EQ(r->colour, BLUE);
        EXPECT_EQ(cerca(s, "Giornate Finite !!"), nullptr);
    }
    // Five teams have 2 * 5 = 10 rounds, so index 10 is the first without matches, yet the title
    // goes on counting up to 38. Nothing may stand at y 100, the line of the first match.
    for (size_t k = 10; k < v.size(); k++) {
        const Schermata& s = v[k];
        EXPECT_EQ(s.titolo, std::to_string(k < 38 ? k + 1 : 38) + "° Giornata");
        ASSERT_NE(cerca(s, "Giornate Finite !!"), nullptr);
        EXPECT_EQ(cerca(s, "Giornate Finite !!")->colour, RED);
        for (const auto* e : s.testi)
            EXPECT_NE(e->y, 100) << e->utf8;
    }
    // What visualizza() returns after showing a championship; the refusal below gives 0.
    EXPECT_EQ(h->exit_code(), 1);
}

TEST(Visualizza, MinusOnTheFirstStaysAndMinusPastTheEndGoesBackToTheLast)
{
    auto h = vista("key c\nkey -\nkey -\n" + unisci(tasti(10, "+")) + "key -\nkey Esc\n");
    auto v = schermate(*h);
    // Opening gives 1 title, the two minuses on round 1 draw it again, ten pluses lead to round 11
    // at entry 12, and the last minus adds entry 13.
    ASSERT_EQ(v.size(), 14u);
    EXPECT_EQ(v[0].titolo, "1° Giornata");
    EXPECT_EQ(v[1].titolo, "1° Giornata");
    EXPECT_EQ(v[2].titolo, "1° Giornata");
    EXPECT_EQ(v[12].titolo, "11° Giornata");
    EXPECT_EQ(v[13].titolo, "10° Giornata");
    EXPECT_EQ(cerca(v[13], "Giornate Finite !!"), nullptr);
    EXPECT_NE(cerca(v[13], "Borgo "), nullptr);
}

// Twenty teams fill the table: one past the last round is past the table too.
TEST(Visualizza, TwentyTeamsPastTheLastMatchdayNeverLeaveTheTable)
{
    // Fills 38 rounds of 10 matches. The names in matrice differ from those in squadre on purpose
    // of the check only: their number tells which match a text belongs to.
    auto venti = [] {
        azzera_memoria_programma();
        iniz();
        for (int i = 0; i < 20; i++)
            std::snprintf(squadre[i], LUNG_NOME, "Squadra %d", i + 1);
        for (int g = 0; g < 38; g++)
            for (int m = 0; m < 10; m++) {
                std::snprintf(matrice[g][m][0], LUNG_NOME, "Casa %d", m);
                std::snprintf(matrice[g][m][1], LUNG_NOME, "Ospite %d", m);
            }
    };
    auto h = vista("key c\n" + unisci(tasti(40, "+")) + "key Esc\n", 20, nullptr, venti);
    auto v = schermate(*h);
    // One title on opening plus 40 presses. Round 39 comes at entry 38 and the last two presses
    // stay on it, whereas with five teams the index stops at 38.
    ASSERT_EQ(v.size(), 41u);
    EXPECT_EQ(v[37].titolo, "38° Giornata");
    EXPECT_NE(cerca(v[37], "Casa 9 "), nullptr);
    EXPECT_EQ(v[40].titolo, "39° Giornata");
    EXPECT_NE(cerca(v[40], "Giornate Finite !!"), nullptr);
}

TEST(Visualizza, ResultsAsWrittenAndOpenOnesWithoutText)
{
    auto h = vista("key c\nkey +\nkey +\nkey +\nkey Esc\n");
    auto v = schermate(*h);
    ASSERT_EQ(v.size(), 4u);
    // giornata counts from 0, and nullptr stands for an open match.
    struct Atteso {
        size_t giornata;
        const char* risultato[2];
    } attesi[] = {{0, {"2-1", "10-0"}}, {1, {"N.V.", nullptr}}, {2, {nullptr, "Ant."}}, {3, {nullptr, nullptr}}};
    for (const auto& a : attesi) {
        SCOPED_TRACE(a.giornata + 1);
        // Takes in all that stands in the result column, whatever its colour or text. Its size
        // must equal the number of results, so even an empty string drawn for an open match would
        // be noticed.
        std::vector<const headless::TextEvent*> a470;
        for (const auto* e : v[a.giornata].testi)
            if (e->x == 470)
                a470.push_back(e);
        size_t quanti = 0;
        for (int m = 0; m < 2; m++) {
            if (!a.risultato[m])
                continue;
            const auto* e = cerca(v[a.giornata], a.risultato[m]);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->x, 470);
            EXPECT_EQ(e->y, 100 + 15 * m);
            EXPECT_EQ(e->colour, RED);
            quanti++;
        }
        EXPECT_EQ(a470.size(), quanti);
    }
}

TEST(Visualizza, TheHighlightedTeamInBlue)
{
    auto h = vista("key c\nkey +\nkey Esc\n", 5, nullptr, [] { cinque_squadre("Borgo"); });
    auto v = schermate(*h);
    ASSERT_EQ(v.size(), 2u);
    // Borgo plays away to Aurora in round 1 and at home to Castello in round 2, so the highlight
    // is checked on both sides of a match.
    EXPECT_EQ(cerca(v[0], "Borgo ")->colour, BLUE);
    EXPECT_EQ(cerca(v[0], "Aurora ")->colour, BROWN);
    EXPECT_EQ(cerca(v[1], "Borgo ")->colour, BLUE);
    EXPECT_EQ(cerca(v[1], "Castello ")->colour, BROWN);

    // With none highlighted, a team may be named as the files spell "none".
    auto senza = vista("key c\nkey Esc\n", 5, nullptr, [] {
        // From here squ_vis and a team's name in the calendar are the same text. The name must
        // still come out brown, so equal strings alone may not turn the highlight on.
        cinque_squadre();
        for (int g = 0; g < MAX_GIORNATE; g++)
            for (int m = 0; m < MAX_INCONTRI; m++)
                for (int lato = 0; lato < 2; lato++)
                    if (std::strcmp(matrice[g][m][lato], "Borgo") == 0)
                        std::strcpy(matrice[g][m][lato], NESSUNA_EVIDENZA);
    });
    auto w = schermate(*senza);
    ASSERT_EQ(w.size(), 1u);
    ASSERT_NE(cerca(w[0], "AAA "), nullptr);
    EXPECT_EQ(cerca(w[0], "AAA ")->colour, BROWN);
}

TEST(Visualizza, TeamScreenCapitalCDoesNothingLowerCAndLOpenTheCalendar)
{
    for (const char* tasto : {"c", "L"}) {
        SCOPED_TRACE(tasto);
        // Esc is pressed on the team screen before the opening key: if it closed that screen, no
        // round title would follow.
        auto h = vista(std::string("key C\nkey x\nkey Esc\nkey ") + tasto + "\nkey Esc\n");
        auto v = schermate(*h);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].titolo, "1° Giornata");
        EXPECT_EQ(h->end(), headless::RunEnd::Returned);
    }
    // Capital "C" alone leaves the team screen waiting.
    auto h = vista("key C\n");
    EXPECT_TRUE(schermate(*h).empty());
    // The script ran out while the program was still waiting for input.
    EXPECT_EQ(h->end(), headless::RunEnd::Idle);
    EXPECT_EQ(prova::conta_testi(*h, "Squadre partecipanti"), 2);
    for (int k = 0; k < 5; k++) {
        const auto* e = prova::ultimo_testo(*h, cinque[k]);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->font, DEFAULT_FONT);
    }
}

TEST(Visualizza, AnUndefinedMatchdayShowsOnlyItsTitle)
{
    auto h = vista("key c\nkey +\nkey +\nkey Esc\n", 5, nullptr, [] {
        cinque_squadre();
        // An empty home name in the first match is enough to make the round undefined. The second
        // match, Borgo - Castello, is still in the table and must not be drawn.
        matrice[1][0][0][0] = '\0';
    });
    auto v = schermate(*h);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].titolo, "2° Giornata");
    // Nothing in the panel but the title (the buttons stand right of it).
    for (const auto* e : v[1].testi)
        EXPECT_TRUE(e->x > 520 || e->y < 100 || e->y > 300) << e->utf8;
    // The gap does not end the calendar: the next round is shown in full.
    EXPECT_NE(cerca(v[2], " RIPOSA Borgo"), nullptr);
}

TEST(Visualizza, SingleMatchdayChosen)
{
    // 12 lies beyond 2 * 5 = 10 and is refused; two Backspaces, one for each of its digits, come
    // before 7 is typed. The last key closes the round.
    auto h =
        vista("key g\nkey Backspace\ntype 12\nkey Enter\nkey Backspace\nkey Backspace\ntype 7\nkey Enter\nkey x\n");
    EXPECT_EQ(h->end(), headless::RunEnd::Returned);
    const auto* intervallo = prova::trova_testo(*h, "1 - 10");
    ASSERT_NE(intervallo, nullptr);
    EXPECT_EQ(intervallo->x, 415);
    EXPECT_EQ(intervallo->y, 400);
    EXPECT_EQ(intervallo->colour, BLUE);
    // 12 is out of range: refused with the warning, and the field asks again.
    EXPECT_FALSE(h->tones().empty());
    auto v = schermate(*h);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].titolo, "7° Giornata");
    // Round 7 is round 2 mirrored: Aurora - Empoli, Castello - Borgo; Dinamo rests.
    const auto* casa = cerca(v[0], "Aurora ");
    ASSERT_NE(casa, nullptr);
    EXPECT_EQ(casa->x, 120);
    // The single round has its home names in green, the whole calendar in brown.
    EXPECT_EQ(casa->colour, GREEN);
    EXPECT_EQ(cerca(v[0], "Empoli ")->x, 300);
    EXPECT_NE(cerca(v[0], " RIPOSA Dinamo"), nullptr);
}

TEST(Visualizza, ByMouse)
{
    // The whole calendar by its button, then "+", "+", "-" and "ESC" clicked.
    auto h = vista("click 100 440\nclick 535 160\nclick 535 160\nclick 595 160\nclick 565 210\n");
    EXPECT_EQ(h->end(), headless::RunEnd::Returned);
    auto v = schermate(*h);
    // The click on "ESC" adds no title, so the entries are rounds 1, 2, 3 and 2. The clicks are
    // fixed pixel positions and have to follow the buttons if these move.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].titolo, "2° Giornata");
    EXPECT_EQ(v[2].titolo, "3° Giornata");
    EXPECT_EQ(v[3].titolo, "2° Giornata");
    // The single round by its button.
    auto s = vista("click 380 440\nkey Backspace\ntype 3\nkey Enter\nkey x\n");
    EXPECT_EQ(s->end(), headless::RunEnd::Returned);
    ASSERT_EQ(schermate(*s).size(), 1u);
    EXPECT_EQ(schermate(*s)[0].titolo, "3° Giornata");
}

TEST(Visualizza, WithoutAChampionshipItRefuses)
{
    // Set to a value other than the expected 0, so that the 0 must come from the run. The default
    // set-up still fills in five teams: the refusal depends on nsquadre, not on the tables.
    int esito = -1;
    auto h = vista("key x\n", 0, &esito);
    EXPECT_EQ(esito, 0);
    EXPECT_EQ(h->end(), headless::RunEnd::Returned);
    ASSERT_NE(prova::trova_testo(*h, "Nessun dato in memoria !!!"), nullptr);
    EXPECT_EQ(prova::conta_testi(*h, "Visualizza"), 2);
}

}  // namespace
