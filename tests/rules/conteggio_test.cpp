// What one score does to the two records, field by field, and how an entry
// of the results table is spelt and read.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

#include "rules/conteggio.h"
#include "state/stato.h"
#include "support/campionato_prova.h"

namespace {

// The 23 counters in record order: punti vinte perse pareggiate giocate
// gol_fatti gol_subiti media_inglese evidenza | punti vinte perse pareggiate
// giocate fatti subiti _fuori | the same seven _casa.
using Contatori = std::array<int, CONTATORI_RECORD>;

struct Caso {
    int h, a, pv;
    Contatori casa, ospite;  // what the score adds to each side
};

// Written out by hand from the rules, not computed: a home side moves its
// total and home groups, an away side its total and away groups, and the
// English average moves by the points earned minus par (pv at home, 1 away).
// clang-format off
const Caso casi[] = {
    // pv 3: home win, draw, away win
    {2, 1, 3,
     {  3,   1,   0,   0,   1,   2,   1,   0,   0,    0,  0,  0,  0,  0,  0,  0,    3,  1,  0,  0,  1,  2,  1},
     {  0,   0,   1,   0,   1,   1,   2,  -1,   0,    0,  0,  1,  0,  1,  1,  2,    0,  0,  0,  0,  0,  0,  0}},
    {0, 0, 3,
     {  1,   0,   0,   1,   1,   0,   0,  -2,   0,    0,  0,  0,  0,  0,  0,  0,    1,  0,  0,  1,  1,  0,  0},
     {  1,   0,   0,   1,   1,   0,   0,   0,   0,    1,  0,  0,  1,  1,  0,  0,    0,  0,  0,  0,  0,  0,  0}},
    {1, 3, 3,
     {  0,   0,   1,   0,   1,   1,   3,  -3,   0,    0,  0,  0,  0,  0,  0,  0,    0,  0,  1,  0,  1,  1,  3},
     {  3,   1,   0,   0,   1,   3,   1,   2,   0,    3,  1,  0,  0,  1,  3,  1,    0,  0,  0,  0,  0,  0,  0}},
    // pv 2
    {4, 0, 2,
     {  2,   1,   0,   0,   1,   4,   0,   0,   0,    0,  0,  0,  0,  0,  0,  0,    2,  1,  0,  0,  1,  4,  0},
     {  0,   0,   1,   0,   1,   0,   4,  -1,   0,    0,  0,  1,  0,  1,  0,  4,    0,  0,  0,  0,  0,  0,  0}},
    {2, 2, 2,
     {  1,   0,   0,   1,   1,   2,   2,  -1,   0,    0,  0,  0,  0,  0,  0,  0,    1,  0,  0,  1,  1,  2,  2},
     {  1,   0,   0,   1,   1,   2,   2,   0,   0,    1,  0,  0,  1,  1,  2,  2,    0,  0,  0,  0,  0,  0,  0}},
    {0, 1, 2,
     {  0,   0,   1,   0,   1,   0,   1,  -2,   0,    0,  0,  0,  0,  0,  0,  0,    0,  0,  1,  0,  1,  0,  1},
     {  2,   1,   0,   0,   1,   1,   0,   1,   0,    2,  1,  0,  0,  1,  1,  0,    0,  0,  0,  0,  0,  0,  0}},
    // the top of the range, and the widest score the field allows
    {99, 98, 15,
     { 15,   1,   0,   0,   1,  99,  98,   0,   0,    0,  0,  0,  0,  0,  0,  0,   15,  1,  0,  0,  1, 99, 98},
     {  0,   0,   1,   0,   1,  98,  99,  -1,   0,    0,  0,  1,  0,  1, 98, 99,    0,  0,  0,  0,  0,  0,  0}},
    {0, 10, 15,
     {  0,   0,   1,   0,   1,   0,  10, -15,   0,    0,  0,  0,  0,  0,  0,  0,    0,  0,  1,  0,  1,  0, 10},
     { 15,   1,   0,   0,   1,  10,   0,  14,   0,   15,  1,  0,  0,  1, 10,  0,    0,  0,  0,  0,  0,  0,  0}},
};
// clang-format on

Contatori contatori(const RecordSquadra& r)
{
    Contatori c{};
    for (int i = 0; i < CONTATORI_RECORD; i++)
        c[static_cast<size_t>(i)] = leggi_contatore(r, i);
    return c;
}

// Records that are not all zero, so that an assignment cannot pass for an addition.
void semina_record(unsigned seme)
{
    std::mt19937 gen(seme);
    std::uniform_int_distribution<int> d(-50, 200);
    for (auto& r : record)
        for (int i = 0; i < CONTATORI_RECORD; i++)
            scrivi_contatore(r, i, static_cast<int16_t>(d(gen)));
}

std::string nome_caso(const Caso& c)
{
    return std::to_string(c.h) + "-" + std::to_string(c.a) + " pv " + std::to_string(c.pv);
}

TEST(Conteggio, OneScoreMovesEveryFieldOfBothRecordsAsTheTablesSay)
{
    prova::prepara_campionato(20);
    for (const Caso& c : casi) {
        SCOPED_TRACE(nome_caso(c));
        semina_record(7);
        RecordSquadra prima[RIGHE_SQUADRE];
        std::memcpy(prima, record, sizeof record);
        conta_risultato(4, 11, c.h, c.a, c.pv);
        Contatori pc = contatori(prima[4]), po = contatori(prima[11]);
        for (size_t i = 0; i < pc.size(); i++) {
            pc[i] += c.casa[i];
            po[i] += c.ospite[i];
        }
        EXPECT_EQ(contatori(record[4]), pc);
        EXPECT_EQ(contatori(record[11]), po);
        EXPECT_STREQ(record[4].nome, "Empoli");
        EXPECT_STREQ(record[11].nome, "Napoli");
        for (int k = 0; k < RIGHE_SQUADRE; k++)
            if (k != 4 && k != 11) {
                EXPECT_EQ(std::memcmp(&record[k], &prima[k], DIM_RECORD), 0) << "team " << k;
            }
    }
}

TEST(Conteggio, StornaUndoesContaByteForByte)
{
    prova::prepara_campionato(20);
    for (const Caso& c : casi) {
        SCOPED_TRACE(nome_caso(c));
        semina_record(11);
        RecordSquadra prima[RIGHE_SQUADRE];
        std::memcpy(prima, record, sizeof record);
        conta_risultato(0, 19, c.h, c.a, c.pv);
        storna_risultato(0, 19, c.h, c.a, c.pv);
        EXPECT_EQ(std::memcmp(record, prima, sizeof record), 0);
        // and the other way round: taking out first is the exact negative
        storna_risultato(19, 0, c.h, c.a, c.pv);
        Contatori pc = contatori(prima[19]);
        for (size_t i = 0; i < pc.size(); i++)
            pc[i] -= c.casa[i];
        EXPECT_EQ(contatori(record[19]), pc);
        conta_risultato(19, 0, c.h, c.a, c.pv);
        EXPECT_EQ(std::memcmp(record, prima, sizeof record), 0);
    }
}

TEST(Conteggio, ACorrectionChainEndingWithTheFirstScoreRestoresTheRecords)
{
    prova::prepara_campionato(6);
    semina_record(3);
    conta_risultato(2, 5, 2, 1, 3);
    RecordSquadra dopo[RIGHE_SQUADRE];
    std::memcpy(dopo, record, sizeof record);
    const int catena[][2] = {{1, 1}, {12, 3}, {0, 0}, {0, 4}, {2, 1}};
    int h = 2, a = 1;
    for (const auto& nuovo : catena) {
        storna_risultato(2, 5, h, a, 3);
        conta_risultato(2, 5, nuovo[0], nuovo[1], 3);
        h = nuovo[0];
        a = nuovo[1];
    }
    EXPECT_EQ(std::memcmp(record, dopo, sizeof record), 0);
}

TEST(Conteggio, AnUnknownTeamIsNotFoundAndNeverAccounted)
{
    prova::prepara_campionato(6);
    EXPECT_EQ(trova_squadra("Como", 6), 3);
    EXPECT_EQ(trova_squadra("Ancona", 6), 0);
    EXPECT_EQ(trova_squadra("Foggia", 6), 5);
    // exact and whole: case, prefixes, longer names and rows past nsquadre
    for (const char* nome : {"como", "Com", "Como ", "Comox", "", "Genova"})
        EXPECT_EQ(trova_squadra(nome, 6), -1) << nome;
    EXPECT_EQ(trova_squadra("Genova", 7), -1);  // row 6 was never filled
    EXPECT_EQ(trova_squadra("Como", 0), -1);

    semina_record(5);
    RecordSquadra prima[RIGHE_SQUADRE];
    std::memcpy(prima, record, sizeof record);
    int ignota = trova_squadra("Juventus", 6);
    conta_risultato(ignota, 2, 3, 0, 3);
    conta_risultato(2, ignota, 3, 0, 3);
    storna_risultato(ignota, ignota, 1, 1, 3);
    conta_risultato(RIGHE_SQUADRE, 2, 3, 0, 3);
    EXPECT_EQ(std::memcmp(record, prima, sizeof record), 0);
}

TEST(Conteggio, ScoresAreWrittenWholeAndReadBack)
{
    struct {
        int h, a;
        const char* testo;
    } const punteggi[] = {{10, 0, "10-0"}, {0, 10, "0-10"},   {12, 3, "12-3"}, {7, 0, "7-0"},
                          {0, 0, "0-0"},   {99, 99, "99-99"}, {2, 1, "2-1"}};
    for (const auto& p : punteggi) {
        char entry[LUNG_RISULTATO];
        std::memcpy(entry, "N.V.XXXXX", LUNG_RISULTATO);  // a longer text was there before
        scrivi_risultato(entry, p.h, p.a);
        EXPECT_STREQ(entry, p.testo);
        EXPECT_TRUE(risultato_punteggio(entry));
        EXPECT_FALSE(risultato_vuoto(entry));
        int h = -1, a = -1;
        leggi_risultato(entry, &h, &a);
        EXPECT_EQ(h, p.h) << p.testo;
        EXPECT_EQ(a, p.a) << p.testo;
    }
    char dieci[LUNG_RISULTATO];
    std::memset(dieci, '#', sizeof dieci);
    scrivi_risultato(dieci, 10, 0);
    EXPECT_EQ(std::string(dieci, 5), std::string("10-0\0", 5));
}

TEST(Conteggio, OnlyTheFirstByteDecidesTheState)
{
    struct {
        const char* testo;
        bool vuoto, punteggio;
    } const stati[] = {{"V", true, false},     {"V-1", true, false},   {"V.V.", true, false},  {"", true, false},
                       {"N.V.", false, false}, {"Ant.", false, false}, {"Pos.", false, false}, {"3-1", false, true}};
    for (const auto& s : stati) {
        char entry[LUNG_RISULTATO] = {};
        std::strcpy(entry, s.testo);
        EXPECT_EQ(risultato_vuoto(entry), s.vuoto) << s.testo;
        EXPECT_EQ(risultato_punteggio(entry), s.punteggio) << s.testo;
    }
    // a left-over of a reset looks like a score behind its 'V' but yields no goals
    int h = -1, a = -1;
    leggi_risultato("V-1", &h, &a);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(a, 0);
    leggi_risultato("Pos.", &h, &a);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(a, 0);
}

TEST(Conteggio, RisultatoValidoAcceptsExactlyTheEncodings)
{
    for (const char* t : {"V", "V-1", "V.V.", "0-0", "10-0", "0-10", "99-99", "N.V.", "Ant.", "Pos."})
        EXPECT_TRUE(risultato_valido(t)) << t;
    for (const char* t : {"", "07-0", "0-07", "100-1", "1-100", "1-", "-1", "1--1", "1-1x", "1 -1", "+1-0", "N.V",
                          "n.v.", "ant.", "Pos", "Pos.x", "X", "V234567890", "1:0"})
        EXPECT_FALSE(risultato_valido(t)) << t;
}

TEST(Conteggio, PlayedMatchdaysStopAtTheFirstOpenFirstMatch)
{
    int r = prova::prepara_campionato(20);
    ASSERT_EQ(r, 38);
    EXPECT_EQ(giornate_giocate(r), 0);

    std::strcpy(risultati[0][0], "2-1");
    std::strcpy(risultati[2][0], "Ant.");
    EXPECT_EQ(giornate_giocate(r), 1);  // matchday 2 open, 3 not looked at

    std::strcpy(risultati[1][0], "Pos.");  // a marker counts as recorded
    std::strcpy(risultati[1][5], "V");
    EXPECT_EQ(giornate_giocate(r), 3);

    for (int g = 0; g < r; g++)
        std::strcpy(risultati[g][0], "N.V.");
    risultati[37][9][0] = 'V';  // a later match still open changes nothing
    EXPECT_EQ(giornate_giocate(r), r);
    EXPECT_EQ(giornate_giocate(10), 10);  // a smaller championship looks no further

    risultati[4][0][0] = '\0';  // an empty text is not recorded either
    EXPECT_EQ(giornate_giocate(r), 4);
    EXPECT_EQ(giornate_giocate(0), 0);
}

}  // namespace
