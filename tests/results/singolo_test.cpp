// Early matches ("2) Anticipi") and make-up matches ("3) Recuperi"), one
// match of a matchday at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "results/risultati.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/campionato_prova.h"
#include "support/sul_menu.h"

namespace {

using headless::RunEnd;

// The home names offered, in order, on the line of the match being offered.
std::vector<std::string> offerti(const headless::HeadlessHost& h) { return prova::testi_a(h, 21, 325); }

// The home name with the blank that the offer line draws after it; g and m count from zero.
std::string casa(int g, int m) { return std::string(matrice[g][m][0]) + " "; }

// Sets up a cell as if it had been entered earlier, counting it in both teams' records only when
// it is a score. pv has to be the same value that the test later hands to ins_risultati, or the
// records would mix two scales of points.
void registra(int g, int m, const char* testo, int n, int pv)
{
    std::strcpy(risultati[g][m], testo);
    if (risultato_punteggio(testo)) {
        int h, a;
        leggi_risultato(testo, &h, &a);
        conta_risultato(trova_squadra(matrice[g][m][0], n), trova_squadra(matrice[g][m][1], n), h, a, pv);
    }
}

// Two runs on the same championship: the first enters match 3 of matchday 4 early, the second
// plays the rest of that matchday. The state is not prepared again in between, because the second
// run must find the early draw.
TEST(Anticipi, AFutureMatchCountsAtOnceAndTheMatchdayLaterSkipsIt)
{
    prova::prepara_campionato(6);
    // Matchday 4: decline matches 1 and 2, take match 3 and draw it.
    std::string script =
        "key 2\ntype 4\nkey Enter\nkey n\nkey n\nkey s\n" + prova::punteggio(1, 1) + "key s\nkey Esc\n";
    auto h = prova::sul_menu(script, [&] { return ins_risultati(6, 10, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    // Declined matches are drawn as well, so the list holds all three in calendar order and ends
    // with the one taken.
    EXPECT_EQ(offerti(*h), (std::vector<std::string>{casa(3, 0), casa(3, 1), casa(3, 2)}));
    EXPECT_EQ(prova::testi_a(*h, 151, 325).back(), std::string(matrice[3][2][1]) + " ");
    EXPECT_EQ(prova::occorrenze(*h, "Per scegliere l'incontro premere s altrimenti n")[0]->y, 270);
    EXPECT_EQ(prova::testi_a(*h, 180, 290), std::vector<std::string>{"Inserisci il risultato"});
    EXPECT_EQ(prova::testi_a(*h, 300, 325), std::vector<std::string>{"1"});
    EXPECT_EQ(prova::testi_a(*h, 321, 325), std::vector<std::string>{"-"});
    EXPECT_EQ(prova::testi_a(*h, 341, 325), std::vector<std::string>{"1"});
    EXPECT_EQ(prova::testi_a(*h, 360, 325), std::vector<std::string>{"Confermi s/n"});

    EXPECT_STREQ(risultati[3][2], "1-1");
    EXPECT_EQ(risultati[3][0][0], 'V');
    // One early result does not make matchday 4 a played one.
    EXPECT_EQ(giornate_giocate(10), 0);
    int c = trova_squadra(matrice[3][2][0], 6), o = trova_squadra(matrice[3][2][1], 6);
    EXPECT_EQ(record[c].pareggiate, 1);
    EXPECT_EQ(record[o].punti, 1);
    EXPECT_RECORD_COME_LE_CASELLE(6, 3);

    // The complete matchday still takes matchday 4 and asks only the other two.
    script = "key 1\nkey Backspace\nkey 4\nkey Enter\n" + prova::punteggio(2, 0) + "key s\n" + prova::punteggio(0, 0) +
             "key s\nkey Esc\n";
    // The Backspace in this script wipes the proposed matchday before the 4 is typed. Scores are
    // given for matches 1 and 2 only; a question about match 3 would take the keys meant for the
    // menu.
    h = prova::sul_menu(script, [&] { return ins_risultati(6, 10, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    EXPECT_EQ(prova::testi_a(*h, 120, 245).size(), 1u);
    EXPECT_EQ(prova::testi_a(*h, 120, 260).size(), 1u);
    // Rows are 15 pixels apart, so match 3 belongs at 245 + 15 * 2 = 275, and its row stays empty
    // rather than moving another match up.
    EXPECT_TRUE(prova::testi_a(*h, 120, 275).empty());
    // h now holds the second run alone, so these are its two confirmations.
    EXPECT_EQ(prova::occorrenze(*h, "Confermi s/n").size(), 2u);
    EXPECT_STREQ(risultati[3][2], "1-1");
    EXPECT_EQ(record[c].giocate, 1);  // not twice
    EXPECT_RECORD_COME_LE_CASELLE(6, 3);
}

// Once match 1 has its marker, the search goes on from there to matches 3 and 4. Declining the
// last open match ends the command without touching the declined cells.
TEST(Anticipi, AfterAChoiceTheNextOpenMatchIsOfferedAndDecliningAllChangesNothing)
{
    prova::prepara_campionato(8);
    // Any entry closes a cell for early matches, a marker as much as a score, which is why match 2
    // is missing from the offers below.
    registra(0, 1, "Ant.", 8, 2);
    // Match 1 gets a marker, match 2 is skipped as already in, 3 and 4 declined.
    std::string script = "key 2\ntype 1\nkey Enter\nkey s\nkey a\nkey s\nkey n\nkey n\nkey Esc\n";
    auto h = prova::sul_menu(script, [&] { return ins_risultati(8, 14, 2); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    EXPECT_EQ(offerti(*h), (std::vector<std::string>{casa(0, 0), casa(0, 2), casa(0, 3)}));
    EXPECT_EQ(prova::testi_a(*h, 283, 325), std::vector<std::string>{"Ant."});
    // Three offers but only two texts, so the instruction is not drawn again for each match.
    EXPECT_EQ(prova::occorrenze(*h, "Per scegliere l'incontro premere s altrimenti n").size(), 2u);
    EXPECT_STREQ(risultati[0][0], "Ant.");
    EXPECT_EQ(risultati[0][2][0], 'V');
    EXPECT_EQ(risultati[0][3][0], 'V');
    EXPECT_RECORD_COME_LE_CASELLE(8, 2);
}

// Matches 2, 5 and 6 are open for a make-up, since they hold "Pos." or "N.V."; the three with
// scores are passed over.
TEST(Recuperi, OffersPostponedAndVoidMatchesInOrderAndAgainWhileTheyStayOpen)
{
    prova::prepara_campionato(12);
    const char* prima[6] = {"1-0", "Pos.", "2-2", "0-1", "N.V.", "N.V."};
    for (int m = 0; m < 6; m++)
        registra(0, m, prima[m], 12, 3);
    int c = trova_squadra(matrice[0][1][0], 12);
    // "Pos." has counted nothing yet, so the win and the 3 points found at the end come from the
    // make-up alone.
    ASSERT_EQ(record[c].giocate, 0);
    // 2 gets its make-up score; 5 is postponed again and offered again at
    // once; 6, the last match, stays void and the command ends there.
    std::string script = "key 3\ntype 1\nkey Enter\nkey s\n" + prova::punteggio(2, 0) +
                         "key s\nkey s\nkey p\nkey s\nkey n\nkey s\nkey n\nshot marcato\nkey s\nshot fine\nkey Esc\n";
    // In the script, s takes a match and n declines it, but once a match is taken p enters "Pos."
    // and n enters "N.V.". Match 5 therefore gets p, comes back, and is declined; match 6 gets n
    // as its value.
    auto h = prova::sul_menu(script, [&] { return ins_risultati(12, 22, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    // Match 5 appears twice because its new "Pos." still leaves it open. Match 6 is confirmed as
    // void but is not offered again.
    EXPECT_EQ(offerti(*h), (std::vector<std::string>{casa(0, 1), casa(0, 4), casa(0, 4), casa(0, 5)}));
    // The void marker is drawn with a leading blank, which is not stored: the cell is compared
    // with "N.V." below.
    EXPECT_EQ(prova::testi_a(*h, 283, 325), (std::vector<std::string>{"Pos.", " N.V."}));
    // Together with the next check this places the return to the menu between the two pictures:
    // the s that confirms match 6 ends the command without any further key.
    EXPECT_EQ(prova::occorrenze(*h, "1) Giornata Completa", prova::momento(*h, "fine")).size(), 0u);
    EXPECT_EQ(prova::occorrenze(*h, "1) Giornata Completa", prova::momento(*h, "marcato")).size(), 2u);

    EXPECT_STREQ(risultati[0][1], "2-0");
    EXPECT_STREQ(risultati[0][4], "Pos.");
    EXPECT_STREQ(risultati[0][5], "N.V.");
    EXPECT_EQ(record[c].vinte, 1);
    EXPECT_EQ(record[c].vinte_casa, 1);
    EXPECT_EQ(record[c].punti, 3);
    EXPECT_RECORD_COME_LE_CASELLE(12, 3);
}

// Covers both commands with a matchday that has nothing for them and with one beyond the calendar.
// Each refusal comes before any match is offered.
TEST(AnticipiRecuperi, RefusalsAndTheirPlaces)
{
    struct Caso {
        const char* nome;
        const char* tasto;
        const char* giornata;
        int ngiornate;
        const char* messaggio;
        int x, y, font, colore;  // x < 0: in the message frame
    };
    // The second case picks matchday 2, whose matches are all still to be played: those are no
    // make-ups. The last two ask for matchday 5 when only 3 exist.
    const Caso casi[] = {
        {"early, nothing open", "2", "1", 10, "Risultati già inseriti !!", 220, 370, TRIPLEX_FONT, YELLOW},
        {"make-up, nothing to make up", "3", "2", 10, "Nessun recupero in questa giornata !!", 170, 370, TRIPLEX_FONT,
         YELLOW},
        {"early, beyond the calendar", "2", "5", 3, " Inserire prima la giornata !! ", -1, 0, DEFAULT_FONT, WHITE},
        {"make-up, beyond the calendar", "3", "5", 3, " Inserire prima la giornata !! ", -1, 0, DEFAULT_FONT, WHITE},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        prova::prepara_campionato(6);
        // Matchday 1 becomes 3-2, "Ant.", 3-2, which leaves no cell open for an early match.
        for (int m = 0; m < 3; m++)
            registra(0, m, m == 1 ? "Ant." : "3-2", 6, 3);
        // An Enter on the 0 that the field starts with is refused first.
        std::string script = std::string("key ") + c.tasto + "\nkey Enter\ntype " + c.giornata +
                             "\nkey Enter\nshot messaggio\nkey Enter\nkey Esc\n";
        auto h = prova::sul_menu(script, [&] { return ins_risultati(6, c.ngiornate, 3); });
        ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
        // Only the Enter on 0 gives a warning; the refusal message is not counted as one.
        EXPECT_EQ(prova::avvisi(*h), 1);
        auto m = prova::occorrenze(*h, c.messaggio);
        // The checks below read m[1], so a missing message must stop the test here.
        ASSERT_EQ(m.size(), 2u);
        if (c.x >= 0) {
            EXPECT_EQ(m[1]->x, c.x);
            EXPECT_EQ(m[1]->y, c.y);
        } else {
            // The frame's position is only bounded, between 320 and 370, while the other two
            // messages have exact coordinates.
            EXPECT_GT(m[1]->y, 320);
            EXPECT_LT(m[1]->y, 370);
        }
        EXPECT_EQ(m[1]->font, c.font);
        EXPECT_EQ(m[1]->colour, c.colore);
        EXPECT_TRUE(offerti(*h).empty());
        // After the picture, Enter closes the message and the menu is drawn once more before Esc
        // leaves it.
        EXPECT_EQ(prova::occorrenze(*h, "1) Giornata Completa", prova::momento(*h, "messaggio")).size(), 2u);
        EXPECT_RECORD_COME_LE_CASELLE(6, 3);
    }
}

}  // namespace
