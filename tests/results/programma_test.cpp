// The results through the whole program, as a league organiser uses it: the
// championship is made with the program's own dialogues, then "Risultati"
// from the main menu, then saved and left.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calendar/forma.h"
#include "platform/graphics.h"
#include "results/campionato_prova.h"
#include "results/comando_prova.h"
#include "results/conteggio.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/programma.h"

namespace {

using headless::RunEnd;

const std::string ESCI_SENZA_SALVARE = "key Esc\nkey s\nkey n\nkey x\n";

std::string nuovo_campionato(int n, int punti = 3, bool evidenzia = false)
{
    prova::NuovoCampionato c;
    c.squadre = prova::nomi_squadre(n);
    c.punti = punti;
    c.evidenzia = evidenzia;
    c.giornate = prova::andata_completa(n);
    return prova::script_nuovo_campionato(c);
}

int squadra(const char* nome, int n) { return trova_squadra(nome, n); }

TEST(RisultatiNelProgramma, AWholeSessionFromTheMainMenuToTheSavedFiles)
{
    prova::CartellaTemporanea cartella;
    // Six teams, ten matchdays, three matches each. "Risultati" clicked.
    std::string s = nuovo_campionato(6) + "click 290 165\nshot menu\n";
    // Matchday 1: a win, a postponement, a 3-0 taken back with "n" and made a draw.
    s += "key 1\nkey Enter\n" + prova::punteggio(2, 1) + "key s\nkey p\nkey s\n" + prova::punteggio(3, 0) +
         "key n\n" + prova::punteggio(1, 1) + "key s\n";
    // The next call proposes matchday 2.
    s += "shot proposta\nkey 1\nkey Enter\n" + prova::punteggio(0, 0) + "key s\n" + prova::punteggio(1, 0) +
         "key s\n" + prova::punteggio(0, 2) + "key s\n";
    // An early match of matchday 5: the second one.
    s += "key 2\ntype 5\nkey Enter\nkey n\nkey s\n" + prova::punteggio(4, 4) + "key s\nkey n\n";
    // The postponed match of matchday 1 is made up.
    s += "key 3\ntype 1\nkey Enter\nkey s\n" + prova::punteggio(2, 0) + "key s\n";
    // The 2-1 becomes 1-1.
    s += "key 4\ntype 1\nkey Enter\ntype 1\nkey Enter\nkey s\n" + prova::punteggio(1, 1) + "key s\n";
    // Penalties of 3 and 2 points for team 1.
    s += "key 5\ntype 1\nkey Enter\ntype 3\nkey Enter\nkey Enter\ntype 1\nkey Enter\ntype 2\nkey Enter\nkey n\n";
    // Matchday 5 through the complete entry: matches 1 and 3 only.
    s += "key 1\nkey Backspace\nshot giornata5\nkey 5\nkey Enter\n" + prova::punteggio(1, 2) + "key s\n" +
         prova::punteggio(0, 1) + "key s\n";
    s += "key Esc\nshot principale\nkey f\nkey 2\ntype lega\nkey Enter\n" + ESCI_SENZA_SALVARE;

    auto h = prova::esegui(s, prova::opzioni_con_foto());
    ASSERT_EQ(h->end(), RunEnd::Exited) << h->idle_reason();
    EXPECT_EQ(h->exit_code(), 0);

    const char* attesi[][3] = {{"1-1", "2-0", "1-1"}, {"0-0", "1-0", "0-2"}, {"V", "V", "V"}, {"V", "V", "V"},
                               {"1-2", "4-4", "0-1"}};
    for (int g = 0; g < 5; g++)
        for (int m = 0; m < 3; m++)
            EXPECT_STREQ(risultati[g][m], attesi[g][m]) << "matchday " << g + 1 << " match " << m + 1;
    EXPECT_EQ(giornate_giocate(10), 2);

    // Every record is what the entries say, but for the five points taken from team 1.
    int uno = squadra("Squadra 1", 6);
    ASSERT_GE(uno, 0);
    RecordSquadra salvati[RIGHE_SQUADRE];
    std::memcpy(salvati, record, sizeof record);
    record[uno].punti = static_cast<int16_t>(record[uno].punti + 5);
    std::string diff;
    EXPECT_TRUE(prova::record_come_le_caselle(6, 3, &diff)) << diff;
    std::memcpy(record, salvati, sizeof record);
    EXPECT_EQ(record[uno].punti, record[uno].punti_casa + record[uno].punti_fuori - 5);

    // The proposal, and the main screen drawn again after Esc.
    EXPECT_EQ(prova::testi_a(*h, 190, 300, prova::momento(*h, "proposta")).front(), "2");
    EXPECT_FALSE(prova::occorrenze(*h, "Risultati", prova::momento(*h, "giornata5")).empty());
    // Matchday 5: its early match keeps its row empty.
    uint64_t g5 = prova::momento(*h, "giornata5");
    EXPECT_FALSE(prova::testi_a(*h, 120, 245, g5).empty());
    EXPECT_TRUE(prova::testi_a(*h, 120, 260, g5).empty());
    EXPECT_FALSE(prova::testi_a(*h, 120, 275, g5).empty());

    // What was saved is what is in memory.
    std::string rsl = prova::leggi_file("lega.rsl");
    EXPECT_EQ(rsl.substr(0, 10), "6 3\r\n10\r\n1");
    EXPECT_NE(rsl.find("1-1\r\n2-0\r\n1-1\r\n0-0\r\n1-0\r\n0-2\r\nV\r\n"), std::string::npos);
    EXPECT_EQ(prova::leggi_file("lega.rec"), std::string(reinterpret_cast<const char*>(record), 6 * DIM_RECORD));
}

TEST(RisultatiNelProgramma, TwentyTeamsFillTheMatchdayFrameDownToThePrompt)
{
    prova::CartellaTemporanea cartella;
    std::string s = nuovo_campionato(20, 3, true) + "key r\nkey 1\nkey Enter\n";
    for (int m = 0; m < 10; m++) {
        s += m == 4 ? "key n\n" : prova::punteggio(m + 1, m % 3);
        if (m == 9)
            s += "shot venti\n";
        s += "key s\n";
    }
    s += "key Esc\n" + ESCI_SENZA_SALVARE;
    auto h = prova::esegui(s, prova::opzioni_con_foto());
    ASSERT_EQ(h->end(), RunEnd::Exited) << h->idle_reason();

    for (int m = 0; m < 10; m++) {
        int y = 245 + 15 * m;
        SCOPED_TRACE("row " + std::to_string(y));
        const headless::TextEvent* c = prova::ultimo_a(*h, 120, y);
        const headless::TextEvent* o = prova::ultimo_a(*h, 295, y);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(c->utf8, std::string(matrice[0][m][0]) + " ");
        EXPECT_EQ(o->utf8, std::string(matrice[0][m][1]) + " ");
        // The highlighted team in blue, every other in green.
        EXPECT_EQ(c->colour, std::strcmp(matrice[0][m][0], squ_vis) ? GREEN : BLUE);
        EXPECT_EQ(o->colour, std::strcmp(matrice[0][m][1], squ_vis) ? GREEN : BLUE);
        // Every text of the row stays inside the frame's grey.
        EXPECT_LT(o->box[2], 460);
        EXPECT_LE(c->box[3], 450 - 6);
        std::string atteso = m == 4 ? "N.V." : std::to_string(m + 1) + "-" + std::to_string(m % 3);
        EXPECT_STREQ(risultati[0][m], atteso.c_str());
    }
    EXPECT_EQ(std::string(squ_vis), "Squadra 1");
    const headless::TextEvent* p = prova::ultimo_a(*h, 260, 430);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->utf8, "Confermi s/n");

    const headless::ShotEvent* v = h->shot("venti");
    ASSERT_NE(v, nullptr);
    // The tenth row's goals and the prompt are drawn, over the frame's grey.
    auto colori_in = [&](int x, int y, int x1, int y1, int colore) {
        int n = 0;
        for (int yy = y; yy <= y1; yy++)
            for (int xx = x; xx <= x1; xx++)
                n += prova::pixel(*v, xx, yy) == colore;
        return n;
    };
    EXPECT_GT(colori_in(510, 380, 525, 387, BLUE), 0);   // the away goals of row 10
    EXPECT_GT(colori_in(260, 430, 355, 437, BROWN), 0);  // the prompt
    EXPECT_EQ(colori_in(100, 441, 530, 444, LIGHTGRAY), 431 * 4);  // nothing below the prompt
    std::string diff;
    EXPECT_TRUE(prova::record_come_le_caselle(20, 3, &diff)) << diff;
}

}  // namespace
