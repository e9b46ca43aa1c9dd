// Corrections of one recorded match, and points penalties.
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

// Puts one result in its cell and, when it is a score, counts it for both teams as well, so the
// cells and the records agree before a command starts. g and m count from zero, n is the number of
// teams to search and pv the points for a win.
void registra(int g, int m, const char* testo, int n, int pv)
{
    std::strcpy(risultati[g][m], testo);
    // "Ant.", "Pos.", "N.V." and "V" fill the cell but belong to no record, so h and a are read
    // only after leggi_risultato has filled them.
    if (risultato_punteggio(testo)) {
        int h, a;
        leggi_risultato(testo, &h, &a);
        conta_risultato(trova_squadra(matrice[g][m][0], n), trova_squadra(matrice[g][m][1], n), h, a, pv);
    }
}

// Four teams, other results around the one that is corrected (matchday 2, match 2).
void prepara(const char* vecchio)
{
    // The championship must be ready before the first registra, which looks the teams up through
    // the names in matrice.
    prova::prepara_campionato(4);
    registra(0, 0, "4-2", 4, 3);
    registra(0, 1, "0-1", 4, 3);
    registra(1, 0, "1-1", 4, 3);
    registra(1, 1, vecchio, 4, 3);
}

// Menu entry 4, matchday 2, match 2. The typed numbers count from one, so they lead to
// risultati[1][1], the cell that prepara fills with vecchio. The keys stop at the question, whose
// answer each test adds.
const char* const scelta = "key 4\ntype 2\nkey Enter\ntype 2\nkey Enter\n";

// Each case starts from a newly prepared championship and replaces one value by another: score by
// score, marker by score, score by marker, and 3-3 by itself, where taking out and putting back
// must cancel out.
TEST(Correzioni, TheRecordsFollowEveryKindOfCorrection)
{
    struct {
        const char* vecchio;
        // The keys for the new value only: goals for a score, p for "Pos.", a for "Ant.".
        std::string tasti;
        const char* nuovo;
    } const casi[] = {
        {"2-1", prova::punteggio(1, 1), "1-1"},
        {"12-3", prova::punteggio(0, 0), "0-0"},
        {"Ant.", prova::punteggio(1, 0), "1-0"},
        {"1-0", "key p\n", "Pos."},
        {"N.V.", prova::punteggio(2, 2), "2-2"},
        {"3-3", prova::punteggio(3, 3), "3-3"},
        {"0-4", "key a\n", "Ant."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.vecchio) + " to " + c.nuovo);
        prepara(c.vecchio);
        // The first s accepts the match shown, the second confirms the new value, and Esc then
        // leaves the menu.
        std::string script = scelta + std::string("key s\n") + c.tasti + "key s\nkey Esc\n";
        auto h = prova::sul_menu(script, [&] { return ins_risultati(4, 6, 3); });
        // A run that ended in another way would leave half a drawing to check. ASSERT leaves the
        // whole test, so the cases after it are not run either.
        ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
        EXPECT_STREQ(risultati[1][1], c.nuovo);
        // An old score left in the records, or a new one counted twice, shows up here even when
        // the cell itself is right.
        EXPECT_RECORD_COME_LE_CASELLE(4, 3);

        // What the screen showed of the match and of the new value.
        EXPECT_EQ(prova::testi_a(*h, 21, 370), std::vector<std::string>{matrice[1][1][0]});
        EXPECT_EQ(prova::testi_a(*h, 151, 370), std::vector<std::string>{matrice[1][1][1]});
        EXPECT_EQ(prova::testi_a(*h, 310, 370), std::vector<std::string>{c.vecchio});
        EXPECT_EQ(prova::ultimo_a(*h, 350, 370)->utf8, "Confermi s/n ?");
        EXPECT_EQ(prova::ultimo_a(*h, 350, 370)->colour, YELLOW);
        EXPECT_EQ(prova::testi_a(*h, 21, 385), std::vector<std::string>{"Nuovo Risultato "});
        EXPECT_EQ(prova::testi_a(*h, 230, 385), std::vector<std::string>{"Confermi s/n"});
        // A score is drawn in three pieces, with the dash one pixel lower than the goals, while a
        // marker is a single text at the place of the home goals.
        if (risultato_punteggio(c.nuovo)) {
            EXPECT_EQ(prova::ultimo_a(*h, 192, 386)->utf8, "-");
            std::string testo = prova::ultimo_a(*h, 170, 385)->utf8 + "-" + prova::ultimo_a(*h, 212, 385)->utf8;
            EXPECT_EQ(testo, c.nuovo);
        } else {
            EXPECT_EQ(prova::ultimo_a(*h, 170, 385)->utf8, c.nuovo);
        }
    }
}

// Checks the single differences for 2-1 becoming 1-1, where the other tests only compare the final
// records with the cells.
TEST(Correzioni, FromAWinToADrawMovesExactlyWhatTheTablesSay)
{
    prepara("2-1");
    // The rows are looked up once and used again after the command, which holds as long as the
    // command does not reorder the teams.
    int c = trova_squadra(matrice[1][1][0], 4), o = trova_squadra(matrice[1][1][1], 4);
    // These are copies, because the command changes record in place and the old values are needed
    // for the differences.
    RecordSquadra pc = record[c], po = record[o];
    auto h = prova::sul_menu(scelta + std::string("key s\n") + prova::punteggio(1, 1) + "key s\nkey Esc\n",
                             [&] { return ins_risultati(4, 6, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    // The 3 points of the win go out and the 1 of the draw comes in: 1 - 3 = -2. The visitors go
    // from 0 to 1.
    EXPECT_EQ(record[c].punti - pc.punti, -2);
    EXPECT_EQ(record[c].vinte - pc.vinte, -1);
    EXPECT_EQ(record[c].pareggiate - pc.pareggiate, 1);
    EXPECT_EQ(record[c].media_inglese - pc.media_inglese, -2);
    EXPECT_EQ(record[c].gol_fatti - pc.gol_fatti, -1);
    EXPECT_EQ(record[o].punti - po.punti, 1);
    EXPECT_EQ(record[o].perse - po.perse, -1);
    EXPECT_EQ(record[o].pareggiate - po.pareggiate, 1);
    EXPECT_EQ(record[o].media_inglese - po.media_inglese, 1);
    EXPECT_EQ(record[o].gol_subiti - po.gol_subiti, -1);
}

// One session turns 1-0 into "Pos." through entry 4 and then gives the same match its 0-3 through
// entry 3, so the second command depends on the cell the first one wrote.
TEST(Correzioni, APostponedMatchIsThenOfferedForItsMakeUp)
{
    prepara("1-0");
    std::string script = scelta + std::string("key s\nkey p\nkey s\nkey 3\ntype 2\nkey Enter\n") + "key s\n" +
                         prova::punteggio(0, 3) + "key s\nkey Esc\n";
    auto h = prova::sul_menu(script, [&] { return ins_risultati(4, 6, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    // Exactly one offer: the other match of matchday 2 holds 1-1 and is not open for a make-up.
    EXPECT_EQ(prova::testi_a(*h, 21, 325), std::vector<std::string>{std::string(matrice[1][1][0]) + " "});
    EXPECT_STREQ(risultati[1][1], "0-3");
    EXPECT_RECORD_COME_LE_CASELLE(4, 3);
}

// The question is put three times: x and n each lead back to the matchday and match fields, where
// a bare Enter keeps the earlier number, and the capital S is accepted like s.
TEST(Correzioni, OtherKeysAtTheQuestionAskAgainWithThePreviousAnswers)
{
    prepara("2-1");
    std::string script = scelta + std::string("shot prima\nkey x\nkey Enter\nkey Enter\nkey n\n") +
                         "key Enter\nkey Enter\nkey S\n" + prova::punteggio(0, 0) + "key s\nkey Esc\n";
    auto h = prova::sul_menu(script, [&] { return ins_risultati(4, 6, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    uint64_t prima = prova::momento(*h, "prima");
    // One starting value for each round: 0 the first time, then the 2 given before, twice. After
    // the picture "prima" only the last two remain.
    EXPECT_EQ(prova::testi_a(*h, 190, 300), (std::vector<std::string>{"0", "2", "2"}));
    EXPECT_EQ(prova::testi_a(*h, 190, 320), (std::vector<std::string>{"0", "2", "2"}));
    EXPECT_EQ(prova::testi_a(*h, 190, 300, prima).size(), 2u);
    // Each question leaves two texts, so three rounds make six.
    EXPECT_EQ(prova::occorrenze(*h, "Confermi s/n ?").size(), 3u * 2);
    EXPECT_STREQ(risultati[1][1], "0-0");
    EXPECT_RECORD_COME_LE_CASELLE(4, 3);
}

TEST(Correzioni, OnceTheOldScoreIsOutOnlyAConfirmedValueEndsTheCommand)
{
    prepara("2-1");
    // Esc, Enter without a digit and "n" at the confirmation cannot leave:
    // had the first Esc left, the second would have closed the menu with
    // the old score taken out and nothing in its place.
    std::string script = scelta + std::string("key s\nkey Esc\nkey Esc\nkey Enter\n") + prova::punteggio(1, 0) +
                         "key n\nkey Esc\n" + prova::punteggio(2, 0) + "key s\nkey Esc\n";
    // Starts at a value different from the expected 1, so the check below cannot pass unless the
    // command has returned.
    int esito = -1;
    auto h = prova::sul_menu(script, [&] { return esito = ins_risultati(4, 6, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    EXPECT_EQ(esito, 1);
    EXPECT_STREQ(risultati[1][1], "2-0");
    // The one warning belongs to the Enter without a digit; the three Esc keys pressed during the
    // entry add none.
    EXPECT_EQ(prova::avvisi(*h), 1);
    EXPECT_RECORD_COME_LE_CASELLE(4, 3);
}

// Each refusal must leave the cell and the records as they were and lead back to the menu.
TEST(Correzioni, Refusals)
{
    struct {
        const char* nome;
        const char* vecchio;
        // With 0 matchdays, matchday 2 lies beyond the calendar although its cell holds a score,
        // so this check has to come before the one on the cell.
        int ngiornate;
        const char* messaggio;
    } const casi[] = {
        {"beyond the calendar", "2-1", 0, " Inserire prima la giornata !! "},
        {"nothing recorded", "V", 6, " Nessun risultato inserito !! "},
        {"a left-over of a reset", "V-1", 6, " Nessun risultato inserito !! "},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        prepara(c.vecchio);
        // Match 3 does not exist with four teams: refused before the 2 is taken.
        std::string script =
            "key 4\ntype 2\nkey Enter\ntype 3\nkey Enter\nkey Backspace\ntype 2\nkey Enter\n"
            "shot messaggio\nkey Enter\nkey Esc\n";
        auto h = prova::sul_menu(script, [&] { return ins_risultati(4, c.ngiornate, 3); });
        ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
        // This is the warning for match 3; the refusal message itself is not counted among the
        // warnings.
        EXPECT_EQ(prova::avvisi(*h), 1);
        auto m = prova::occorrenze(*h, c.messaggio);
        ASSERT_EQ(m.size(), 2u);
        EXPECT_GT(m[1]->y, 370);
        EXPECT_LT(m[1]->y, 420);
        EXPECT_TRUE(prova::occorrenze(*h, "Confermi s/n ?").empty());
        // Counted from the picture on: the Enter that dismisses the message draws the menu once
        // more, which gives two texts.
        EXPECT_EQ(prova::occorrenze(*h, "1) Giornata Completa", prova::momento(*h, "messaggio")).size(), 2u);
        EXPECT_STREQ(risultati[1][1], c.vecchio);
        EXPECT_RECORD_COME_LE_CASELLE(4, 3);
    }
}

// A typed team number is the row on screen, so 4 means record[3]. At "Ancora ?" the script answers
// Enter, s, x and N, and only the last ends the command.
TEST(Penalita, DeductionsLowerTheTotalAloneInTheOrderOnScreen)
{
    prepara("1-1");
    // As after the standings: the rows have been reordered, names with records.
    std::swap(squadre[0], squadre[3]);
    // Names and records share the row index, so swapping one array alone would give the teams each
    // other's results.
    std::swap(record[0], record[3]);
    RecordSquadra prima[RIGHE_SQUADRE];
    // The copy takes all the bytes of record, so prima must have at least as many rows.
    std::memcpy(prima, record, sizeof record);
    // 3 then 2 from team 4; nothing from team 3; 20 from team 1; numbers
    // out of range (team 5, 21 points) are refused on the way.
    std::string script =
        "key 5\ntype 5\nkey Enter\nkey Backspace\ntype 4\nkey Enter\ntype 3\nkey Enter\nkey Enter\n"
        "type 4\nkey Enter\ntype 21\nkey Enter\nkey Backspace\nkey Enter\nkey s\n"
        "type 3\nkey Enter\nkey Enter\nkey x\n"
        "type 1\nkey Enter\ntype 20\nkey Enter\nkey N\nkey Esc\n";
    auto h = prova::sul_menu(script, [&] { return ins_risultati(4, 6, 3); });
    ASSERT_EQ(h->end(), RunEnd::Returned) << h->idle_reason();
    EXPECT_EQ(prova::avvisi(*h), 2);

    for (int k = 0; k < 4; k++) {
        // The rows are 13 pixels apart: team 4 stands at 210 + 13 * 3 = 249.
        const headless::TextEvent* t = prova::ultimo_a(*h, 465, 210 + 13 * k);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->utf8, std::to_string(k + 1) + "° " + squadre[k]);
        EXPECT_EQ(t->colour, BLACK);
    }
    auto ancora = prova::occorrenze(*h, "Ancora ? s/n ");
    ASSERT_EQ(ancora.size(), 8u);
    for (size_t i = 0; i < ancora.size(); i++) {
        EXPECT_EQ(ancora[i]->x, 65);
        EXPECT_EQ(ancora[i]->y, 380);
        EXPECT_EQ(ancora[i]->colour, i % 2 ? LIGHTBLUE : BLACK);  // drawn, then wiped
    }

    // By row on screen: 20 from the first, and 3 + 2 = 5 from the fourth, as two deductions for
    // one team add up.
    const int tolti[4] = {20, 0, 0, 5};
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(squadre[k]);
        EXPECT_EQ(record[k].punti, prima[k].punti - tolti[k]);
        // With the old total put back in a copy, the record must be equal byte for byte, which
        // proves that no other field moved.
        RecordSquadra r = record[k];
        r.punti = prima[k].punti;
        EXPECT_EQ(std::memcmp(&r, &prima[k], DIM_RECORD), 0);
    }
    // Each team has played two matches, so the total is at most 6 and 20 off leaves -14 or less.
    EXPECT_LT(record[0].punti, 0);  // deductions may go below zero
    EXPECT_EQ(record[3].punti_casa, prima[3].punti_casa);
}

}  // namespace
