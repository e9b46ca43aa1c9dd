// The results through the whole program, as a league organiser uses it: the
// championship is made with the program's own dialogues, then "Risultati"
// from the main menu, then saved and left.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/campionato_prova.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/golden.h"
#include "support/programma.h"
#include "support/sul_menu.h"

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
    std::string s = nuovo_campionato(6) + "click 290 165\n";
    // Matchday 1: a win, a postponement, a 3-0 taken back with "n" and made a draw.
    s += "key 1\nkey Enter\n" + prova::punteggio(2, 1) + "key s\nkey p\nkey s\n" + prova::punteggio(3, 0) + "key n\n" +
         prova::punteggio(1, 1) + "key s\n";
    // The next call proposes matchday 2.
    s += "shot proposta\nkey 1\nkey Enter\n" + prova::punteggio(0, 0) + "key s\n" + prova::punteggio(1, 0) + "key s\n" +
         prova::punteggio(0, 2) + "key s\n";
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
    // Esc leaves the results menu for the main screen, drawn as at the start.
    ASSERT_NE(h->shot("principale"), nullptr);
    EXPECT_EQ(prova::confronta_golden("principale", h->shot("principale")->pixels.data()), "");

    const char* attesi[][3] = {
        {"1-1", "2-0", "1-1"}, {"0-0", "1-0", "0-2"}, {"V", "V", "V"}, {"V", "V", "V"}, {"1-2", "4-4", "0-1"}};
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
    EXPECT_GT(colori_in(510, 380, 525, 387, BLUE), 0);             // the away goals of row 10
    EXPECT_GT(colori_in(260, 430, 355, 437, BROWN), 0);            // the prompt
    EXPECT_EQ(colori_in(100, 441, 530, 444, LIGHTGRAY), 431 * 4);  // nothing below the prompt
    std::string diff;
    EXPECT_TRUE(prova::record_come_le_caselle(20, 3, &diff)) << diff;
}

TEST(RisultatiNelProgramma, MakeUpsAndCorrectionsWithTheRecordsFollowing)
{
    prova::CartellaTemporanea cartella;
    // Ten teams: five matches a matchday.
    std::string s = nuovo_campionato(10) + "key r\nkey 1\nkey Enter\n" + prova::punteggio(12, 3) +
                    "key s\nkey p\nkey s\nkey a\nkey s\n" + prova::punteggio(1, 0) + "key s\nkey n\nkey s\n";
    // "3) Recuperi": the postponed match 2 becomes 2-0, the void match 5 is declined.
    s += "key 3\ntype 1\nkey Enter\nkey s\n" + prova::punteggio(2, 0) + "key s\nkey n\n";
    // Corrections: 12-3 to 0-0, "Ant." to 1-0, 1-0 to "Pos.".
    s += "key 4\ntype 1\nkey Enter\ntype 1\nkey Enter\nkey s\n" + prova::punteggio(0, 0) + "key s\n";
    s += "key 4\ntype 1\nkey Enter\ntype 3\nkey Enter\nkey s\n" + prova::punteggio(1, 0) + "key s\n";
    s += "key 4\ntype 1\nkey Enter\ntype 4\nkey Enter\nkey s\nkey p\nkey s\n";
    // The match made "Pos." is now offered for its make-up, before the void one.
    s += "shot secondo\nkey 3\ntype 1\nkey Enter\nkey n\nkey n\nkey Esc\n" + ESCI_SENZA_SALVARE;
    auto h = prova::esegui(s, prova::opzioni_con_foto());
    ASSERT_EQ(h->end(), RunEnd::Exited) << h->idle_reason();

    auto casa = [](int m) { return std::string(matrice[0][m][0]) + " "; };
    uint64_t secondo = prova::momento(*h, "secondo");
    EXPECT_EQ(prova::testi_a(*h, 21, 325), (std::vector<std::string>{casa(1), casa(4), casa(3), casa(4)}));
    EXPECT_EQ(prova::testi_a(*h, 21, 325, secondo), (std::vector<std::string>{casa(3), casa(4)}));
    const char* attesi[5] = {"0-0", "2-0", "1-0", "Pos.", "N.V."};
    for (int m = 0; m < 5; m++)
        EXPECT_STREQ(risultati[0][m], attesi[m]) << "match " << m + 1;
    std::string diff;
    EXPECT_TRUE(prova::record_come_le_caselle(10, 3, &diff)) << diff;
    // The 12-3 left no goal behind.
    int c = trova_squadra(matrice[0][0][0], 10), o = trova_squadra(matrice[0][0][1], 10);
    EXPECT_EQ(record[c].gol_fatti, 0);
    EXPECT_EQ(record[o].gol_fatti, 0);
    EXPECT_EQ(record[c].pareggiate_casa, 1);
    // The postponed match 4 is in no record any more.
    EXPECT_EQ(record[trova_squadra(matrice[0][3][0], 10)].giocate, 0);
}

TEST(RisultatiNelProgramma, EveryRefusalWhereItBelongs)
{
    prova::CartellaTemporanea cartella;
    // No championship yet.
    std::string s = "key r\nshot vuoto\nkey x\n";
    // Four teams, two rounds of the calendar entered, the rest left for later.
    prova::NuovoCampionato c;
    c.squadre = prova::nomi_squadre(4);
    c.giornate = {prova::andata_completa(4)[0], prova::andata_completa(4)[1]};
    s += prova::script_nuovo_campionato(c) + "key r\nkey 1\nkey Enter\n" + prova::punteggio(1, 0) + "key s\n" +
         prova::punteggio(0, 0) + "key s\n";
    const std::vector<std::string> passi = {
        "key 1\nkey Backspace\ntype 3\nkey Enter\n",      // beyond the calendar (2 is proposed)
        "key 1\nkey Backspace\ntype 1\nkey Enter\n",      // already in
        "key 2\ntype 1\nkey Enter\n",                     // no open match
        "key 2\ntype 3\nkey Enter\n",                     // beyond the calendar
        "key 3\ntype 1\nkey Enter\n",                     // nothing to make up
        "key 3\ntype 3\nkey Enter\n",                     // beyond the calendar
        "key 4\ntype 2\nkey Enter\ntype 1\nkey Enter\n",  // nothing recorded
        "key 4\ntype 3\nkey Enter\ntype 1\nkey Enter\n",  // beyond the calendar
    };
    for (size_t i = 0; i < passi.size(); i++)
        s += passi[i] + "shot rifiuto" + std::to_string(i + 1) + "\nkey x\n";
    s += "key Esc\n";
    // Two teams play their two matchdays, and then the championship is over.
    prova::NuovoCampionato d;
    d.squadre = prova::nomi_squadre(2);
    d.giornate = prova::andata_completa(2);
    d.campionato_in_memoria = true;
    s += prova::script_nuovo_campionato(d) + "key r\nkey 1\nkey Enter\n" + prova::punteggio(1, 0) + "key s\n" +
         "key 1\nkey Enter\n" + prova::punteggio(0, 3) + "key s\nkey 1\nshot finito\nkey x\nkey Esc\n" +
         ESCI_SENZA_SALVARE;
    auto h = prova::esegui(s, prova::opzioni_con_foto());
    ASSERT_EQ(h->end(), RunEnd::Exited) << h->idle_reason();

    struct Atteso {
        const char* shot;
        const char* testo;
    };
    const Atteso attesi[] = {
        {"vuoto", "Nessun dato in memoria !!!"},         {"rifiuto1", " Inserire prima la giornata !! "},
        {"rifiuto2", " Risultati già inseriti !! "},     {"rifiuto3", "Risultati già inseriti !!"},
        {"rifiuto4", " Inserire prima la giornata !! "}, {"rifiuto5", "Nessun recupero in questa giornata !!"},
        {"rifiuto6", " Inserire prima la giornata !! "}, {"rifiuto7", " Nessun risultato inserito !! "},
        {"rifiuto8", " Inserire prima la giornata !! "}, {"finito", " Campionato finito !! "},
    };
    // Each message was drawn after the previous picture and before its own.
    uint64_t prima = 0;
    for (const Atteso& a : attesi) {
        SCOPED_TRACE(a.shot);
        uint64_t t = prova::momento(*h, a.shot);
        ASSERT_NE(t, UINT64_MAX);
        int volte = 0;
        for (const auto& e : h->texts())
            volte += e.utf8 == a.testo && e.t > prima && e.t <= t;
        EXPECT_GE(volte, 1);
        prima = t;
    }
    EXPECT_STREQ(risultati[0][0], "1-0");
    EXPECT_STREQ(risultati[1][0], "0-3");
}

}  // namespace
