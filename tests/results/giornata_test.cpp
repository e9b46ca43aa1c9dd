// The results menu and the complete matchday, driven key by key and click by
// click over the main screen.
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
#include "support/golden.h"
#include "support/programma.h"
#include "support/sul_menu.h"

namespace {

using headless::RunEnd;

// Scripts of keys and clicks drive ins_risultati through prova::sul_menu, and the tests then check
// the global tables it left and the host's log of texts, pixels and tones. The tables are global,
// so each run is preceded by a fresh set-up. Texts are found by their reference point or wording,
// and the time of a shot separates what was drawn before it from what came after. The rows of a
// matchday are 15 pixels apart: riga gives 245 for the first match and 380 for the tenth.
int riga(int m) { return 245 + 15 * m; }

TEST(MenuRisultati, RefusesWithoutAChampionshipOrACalendarAndRepairsTheMainScreen)
{
    struct {
        const char* messaggio;
        int nsquadre;
    } const casi[] = {{"Nessun dato in memoria !!!", 0}, {"Nessuna giornata inserita !!", 6}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.messaggio);
        iniz();  // no calendar
        std::strcpy(squadre[0], "Ancona");
        // Starts at -1 so that the 0 checked below can only come from the command.
        int esito = -1;
        // Key x dismisses the message. The final Enter answers the extra wait in sul_menu, which
        // keeps the run open while "dopo" pictures the screen the command left behind.
        auto h = prova::sul_menu(
            "shot messaggio\nkey x\nshot dopo\nkey Enter\n", [&] { return esito = ins_risultati(c.nsquadre, 0, 3); },
            true);
        EXPECT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
        EXPECT_EQ(esito, 0);
        auto m = prova::occorrenze(*h, c.messaggio);
        ASSERT_EQ(m.size(), 2u);  // shadow and face, inside the green frame
        EXPECT_GT(m[1]->y, 70);
        EXPECT_LT(m[1]->y, 110);
        const headless::ShotEvent* s = h->shot("messaggio");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(prova::pixel(*s, 300, 100), GREEN);
        // After the key the main screen is as it was, title bar included,
        // and "Risultati" raised.
        EXPECT_EQ(prova::occorrenze(*h, "Risultati", prova::momento(*h, "messaggio")).size(), 2u);
        const headless::ShotEvent* d = h->shot("dopo");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(prova::confronta_golden("principale", d->pixels.data()), "");
        // The refusal comes before the menu, so its first button is never drawn.
        EXPECT_TRUE(prova::occorrenze(*h, "1) Giornata Completa").empty());
    }
}

TEST(MenuRisultati, ButtonsByMouseAndKeysAndEscLeaves)
{
    // The script opens the penalty dialog twice, by a click at 500,150 and by key 5, and answers
    // "n" both times. In between, x is a key the menu does not know, and the last click presses
    // the ESC button.
    prova::prepara_campionato(4);
    int esito = -1;
    // A click one pixel outside a button does nothing; its border counts.
    std::string script =
        "shot menu\nclick 209 40\nclick 500 150\ntype 1\nkey Enter\nkey Enter\nkey n\n"
        "shot tasto\nkey x\nkey 5\ntype 1\nkey Enter\nkey Enter\nkey n\nclick 400 230\n";
    auto h = prova::sul_menu(script, [&] { return esito = ins_risultati(4, 6, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    EXPECT_EQ(esito, 1);

    const headless::ShotEvent* s = h->shot("menu");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(prova::pixel(*s, 5, 300), LIGHTBLUE);
    EXPECT_EQ(prova::pixel(*s, 300, 34), BLUE);       // inside the frame, above the buttons
    EXPECT_EQ(prova::pixel(*s, 250, 50), LIGHTGRAY);  // a button's face

    // Four menus (the first, after each penalty, and after the unknown key),
    // plus the pressed look of the two buttons that were clicked.
    struct {
        const char* etichetta;
        // Each menu draws a label twice, so four menus make 8. A click adds two more for the
        // pressed look, giving 10; choosing the same button by key 5 adds none.
        size_t volte;
    } const etichette[] = {{"1) Giornata Completa", 8}, {"2) Anticipi", 8},         {"3) Recuperi", 8},
                           {"4) Mod.Risultati", 8},     {"ESC) Per terminare", 10}, {"5) Penalità", 10}};
    for (const auto& e : etichette)
        EXPECT_EQ(prova::occorrenze(*h, e.etichetta).size(), e.volte) << e.etichetta;
    // Two menus follow the shot: one after the unknown key, one after the second penalty.
    EXPECT_EQ(prova::occorrenze(*h, "1) Giornata Completa", prova::momento(*h, "tasto")).size(), 4u);
    EXPECT_TRUE(prova::occorrenze(*h, "Quale giornata ? :").empty());  // the miss ran nothing
    EXPECT_EQ(prova::occorrenze(*h, "Quale squadra ? :").size(), 2u);
    // Both penalties were answered "n", so no points may be missing.
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(record[k].punti, 0);
}

TEST(GiornataCompleta, TwentyTeamsScoresAndAMarkerRowByRow)
{
    prova::prepara_campionato(20);
    // Ancona is the highlighted team, by name here and by flag in its record. Its name must come
    // out in BLUE, and the flag must survive the accounting.
    std::strcpy(squ_vis, "Ancona");
    record[0].evidenza = 1;
    std::string script = "key 1\nkey Enter\n";
    for (int m = 0; m < 10; m++) {
        // The third match gets a marker: a single key fills the row, with no Enter and no second
        // field, but it still asks for confirmation.
        if (m == 2) {
            script += "key p\nkey s\n";
            continue;
        }
        // Row 0 becomes 0-1 and row 4 becomes 0-2; row 9 becomes 11-1, so that a two-digit score
        // is typed as well.
        script += prova::punteggio(m % 4 + (m == 9 ? 10 : 0), (m + 1) % 3) + "key s\n";
    }
    // The next call proposes matchday 2, which is not in the calendar yet.
    script += "shot di_nuovo\nkey 1\nkey Enter\nkey Enter\nkey Esc\n";
    int esito = -1;
    // With 0 as the second argument matchday 1 can still be entered, while matchday 2 is refused.
    auto h = prova::sul_menu(script, [&] { return esito = ins_risultati(20, 0, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    EXPECT_EQ(esito, 1);

    for (int m = 0; m < 10; m++) {
        SCOPED_TRACE("match " + std::to_string(m + 1));
        std::string atteso =
            m == 2 ? "Pos." : std::to_string(m % 4 + (m == 9 ? 10 : 0)) + "-" + std::to_string((m + 1) % 3);
        EXPECT_STREQ(risultati[0][m], atteso.c_str());
        int y = riga(m);
        // Side 0 is the home team at x 120, side 1 the away team at x 295; names are drawn with a
        // trailing space.
        for (int lato = 0; lato < 2; lato++) {
            const headless::TextEvent* t = prova::ultimo_a(*h, lato ? 295 : 120, y);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->utf8, std::string(matrice[0][m][lato]) + " ");
            // strcmp gives 0 for a match, so GREEN belongs to the other teams and BLUE to Ancona.
            EXPECT_EQ(t->colour, std::strcmp(matrice[0][m][lato], "Ancona") ? GREEN : BLUE);
        }
        if (m == 2) {
            // A marker takes the place of the home goals at x 470, and the dash at 490 is not
            // drawn.
            EXPECT_EQ(prova::testi_a(*h, 470, y), std::vector<std::string>{"Pos."});
            EXPECT_TRUE(prova::testi_a(*h, 490, y).empty());
        } else {
            EXPECT_EQ(prova::ultimo_a(*h, 470, y)->utf8, std::to_string(m % 4 + (m == 9 ? 10 : 0)));
            EXPECT_EQ(prova::ultimo_a(*h, 490, y)->utf8, "-");
            EXPECT_EQ(prova::ultimo_a(*h, 490, y)->colour, RED);
            EXPECT_EQ(prova::ultimo_a(*h, 510, y)->utf8, std::to_string((m + 1) % 3));
            EXPECT_EQ(prova::ultimo_a(*h, 510, y)->colour, BLUE);
        }
    }
    // Twenty teams make ten matches, so there must be no eleventh row.
    EXPECT_TRUE(prova::testi_a(*h, 120, riga(10)).empty());
    auto conferme = prova::occorrenze(*h, "Confermi s/n");
    ASSERT_EQ(conferme.size(), 10u);
    EXPECT_EQ(conferme[0]->x, 260);
    EXPECT_EQ(conferme[0]->y, 430);
    EXPECT_EQ(conferme[0]->colour, BROWN);
    // The refused matchday 2 draws no title, so the last text here is still that of matchday 1.
    const headless::TextEvent* titolo = prova::ultimo_a(*h, 240, 210);
    ASSERT_NE(titolo, nullptr);
    EXPECT_EQ(titolo->utf8, "1° Giornata");
    EXPECT_EQ(titolo->font, SANS_SERIF_FONT);
    EXPECT_EQ(titolo->size, 2);
    EXPECT_EQ(titolo->colour, MAGENTA);

    // The proposals: matchday 1, then 2 once the first is played.
    EXPECT_EQ(prova::testi_a(*h, 190, 300, 0)[0], "1");
    EXPECT_EQ(prova::testi_a(*h, 190, 300, prova::momento(*h, "di_nuovo"))[0], "2");
    EXPECT_EQ(prova::occorrenze(*h, " Inserire prima la giornata !! ").size(), 2u);

    // The postponed match is in no record; the rest are, once each.
    int casa = trova_squadra(matrice[0][2][0], 20), ospite = trova_squadra(matrice[0][2][1], 20);
    EXPECT_EQ(record[casa].giocate, 0);
    EXPECT_EQ(record[ospite].giocate, 0);
    EXPECT_EQ(record[trova_squadra(matrice[0][9][0], 20)].gol_fatti, 11);
    EXPECT_RECORD_COME_LE_CASELLE(20, 3);
    EXPECT_EQ(record[0].evidenza, 1);
}

TEST(GiornataCompleta, NoAtConfermiClearsTheRowAndNothingCountsBeforeAYes)
{
    prova::prepara_campionato(4);
    const std::string inizio = "key 1\nkey Enter\n" + prova::punteggio(3, 0) + "key n\nshot rifatto\n";
    {
        // Stopped right after the "n": the score is nowhere.
        auto h = prova::sul_menu(inizio, [&] { return ins_risultati(4, 6, 3); });
        // The script runs out while the command waits for a key, so the run ends Idle and the
        // tables show the state right after the "n".
        EXPECT_EQ(h->end(), RunEnd::Idle);
        EXPECT_EQ(risultati[0][0][0], 'V');
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(record[k].giocate, 0);
        // The typed goals are gone from the row.
        const headless::ShotEvent* s = h->shot("rifatto");
        ASSERT_NE(s, nullptr);
        // The area spans the three score columns at 470, 490 and 510. ASSERT stops at the first
        // wrong pixel instead of reporting up to 1349 of them.
        for (int y = riga(0) - 7; y <= riga(0) + 11; y++)
            for (int x = 460; x <= 530; x++)
                ASSERT_EQ(prova::pixel(*s, x, y), LIGHTGRAY) << x << "," << y;
    }
    // Starts again from fresh tables, since the run above was cut off halfway through a matchday.
    prova::prepara_campionato(4);
    // A marker answered "n" does not stay either.
    std::string script =
        inizio + prova::punteggio(1, 1) + "key s\nkey p\nkey n\n" + prova::punteggio(0, 2) + "key s\nkey Esc\n";
    auto h = prova::sul_menu(script, [&] { return ins_risultati(4, 6, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    EXPECT_STREQ(risultati[0][0], "1-1");
    EXPECT_STREQ(risultati[0][1], "0-2");
    // Each list holds the rejected value first, then the confirmed one, with nothing drawn in
    // between.
    EXPECT_EQ(prova::testi_a(*h, 470, riga(0)), (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(prova::testi_a(*h, 470, riga(1)), (std::vector<std::string>{"Pos.", "0"}));
    // Two rows, each answered once with "n" and once with "s".
    EXPECT_EQ(prova::occorrenze(*h, "Confermi s/n").size(), 4u);
    EXPECT_RECORD_COME_LE_CASELLE(4, 3);
    // The rejected 3-0 would have made this a win; the confirmed 1-1 makes it a draw.
    EXPECT_EQ(record[trova_squadra(matrice[0][0][0], 4)].pareggiate, 1);
}

TEST(GiornataCompleta, SkipsWhatIsAlreadyInAndRefusesWhatCannotBeEntered)
{
    struct Caso {
        const char* nome;
        // Runs after prepara_campionato and changes its tables. It is a plain function pointer, so
        // the lambdas below cannot capture.
        void (*prepara)();
        int ngiornate;
        const char* tasti;  // after "key 1"
        // Null when the command goes back to the menu without a message.
        const char* messaggio;
        int avvisi;
    };
    const Caso casi[] = {
        {"every matchday played",
         [] {
             // Filling only the first match of each matchday is enough for it to count as played.
             for (int g = 0; g < 6; g++)
                 std::strcpy(risultati[g][0], "N.V.");
         },
         6, "", " Campionato finito !! ", 0},
        {"beyond the calendar, after a number out of range", [] {}, 0,
         "key Backspace\nkey 9\nkey Enter\nkey Backspace\nkey 2\nkey Enter\n", " Inserire prima la giornata !! ", 1},
        {"first match recorded, the second still open",
         [] {
             // With matchdays 1 and 2 both started, the proposal is no longer 1, so the script
             // clears it and types 1 by hand.
             std::strcpy(risultati[0][0], "Ant.");
             std::strcpy(risultati[1][0], "Pos.");
         },
         6, "key Backspace\nkey 1\nkey Enter\n", " Risultati già inseriti !! ", 0},
        {"a matchday missing from the calendar", [] { matrice[3][0][0][0] = '\0'; }, 6,
         "key Backspace\nkey 4\nkey Enter\n", nullptr, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        prova::prepara_campionato(4);
        c.prepara();
        // A copy of the whole table, so that a change to any entry shows, not only in the matchday
        // asked for.
        char prima[sizeof risultati];
        std::memcpy(prima, risultati, sizeof risultati);
        std::string script = std::string("key 1\n") + c.tasti + "shot fatto\nkey Enter\nkey Esc\n";
        // With no message to dismiss, the Enter is left out and Esc goes straight to the menu.
        if (!c.messaggio)
            script = std::string("key 1\n") + c.tasti + "shot fatto\nkey Esc\n";
        auto h = prova::sul_menu(script, [&] { return ins_risultati(4, c.ngiornate, 3); });
        ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
        EXPECT_EQ(std::memcmp(prima, risultati, sizeof risultati), 0);
        EXPECT_RECORD_COME_LE_CASELLE(4, 3);
        uint64_t fatto = prova::momento(*h, "fatto");
        if (c.messaggio) {
            // Back to the menu after the key.
            EXPECT_EQ(prova::occorrenze(*h, "1) Giornata Completa", fatto).size(), 2u);
            auto m = prova::occorrenze(*h, c.messaggio);
            ASSERT_EQ(m.size(), 2u);
            EXPECT_LT(m[1]->t, fatto);
            EXPECT_GT(m[1]->y, 320);
            EXPECT_LT(m[1]->y, 370);
            EXPECT_TRUE(prova::occorrenze(*h, "Confermi s/n").empty());
        } else {
            // The frame and its title, then straight back to the menu.
            auto titolo = prova::occorrenze(*h, "4° Giornata");
            ASSERT_EQ(titolo.size(), 2u);
            // Counting from the second drawing of the title leaves out the menu shown before it;
            // two texts are one menu.
            EXPECT_EQ(prova::occorrenze(*h, "1) Giornata Completa", titolo[1]->t).size(), 2u);
            EXPECT_TRUE(prova::testi_a(*h, 120, riga(0)).empty());
        }
        // Only the number out of range sounds a refusal; the messages themselves are silent.
        EXPECT_EQ(prova::avvisi(*h), c.avvisi);
    }
}

}  // namespace
