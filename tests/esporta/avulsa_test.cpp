// The head-to-head order of teams level on points, on hand-made championships
// put straight into the tables and accounted by the program's own accounting.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "esporta/pubblicazione.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"

namespace {

// One match of a hand-made championship. The order in the list matters: matches of the same round
// take its slots one after another.
struct Partita {
    int giornata;  // from 1
    const char* casa;
    const char* ospite;
    const char* risultato;  // a score, or "V" for a match not played
};

struct Caso {
    const char* id;
    const char* nome;
    std::vector<std::string> squadre;  // in the order of the team list
    std::vector<Partita> partite;
    std::vector<std::pair<const char*, int>> penalita;
    int giornata;                               // 0: the standings as kept
    std::vector<std::string> ordine_programma;  // points, then the English average
    std::vector<std::string> ordine_avulsa;
    std::vector<int> gruppi;         // the size of each tie group, top down
    const char* spareggi = nullptr;  // the Italian rule unless a list is given
};

// The same value must reach both the accounting in prepara() and prepara_pubblicazione(), or
// recounted points would not match the kept ones.
const int PV = 3;

// The row found in the team list also serves as the index into record, which holds because
// prepara() fills both in the same order.
int riga(const char* nome) { return trova_squadra(nome, MAX_SQUADRE); }

// Builds the state in the order its parts depend on: clear, then the names, since riga() searches
// them, then the matches with their accounting, and the penalties last. It returns void because a
// fatal gtest assertion can be used only in such a function; if one fails, only prepara() is left
// and the calling test goes on.
void prepara(const Caso& c)
{
    azzera_memoria_programma();
    iniz();
    int n = static_cast<int>(c.squadre.size());
    for (int k = 0; k < n; k++) {
        std::strcpy(squadre[k], c.squadre[static_cast<size_t>(k)].c_str());
        std::strcpy(record[k].nome, squadre[k]);
    }
    // Counts the matches already placed in each round. In "DirectMatch" B-A takes slot 0 of round
    // 1 and C-D slot 1.
    int usati[MAX_GIORNATE] = {};
    for (const Partita& p : c.partite) {
        int g = p.giornata - 1, m = usati[g]++;
        // Checked before anything is copied, so a case with too many matches in a round stops here
        // instead of writing past the slots in use.
        ASSERT_LT(m, incontri_per_giornata(n)) << c.nome << ": round " << p.giornata << " is full";
        std::strcpy(matrice[g][m][0], p.casa);
        std::strcpy(matrice[g][m][1], p.ospite);
        std::strcpy(risultati[g][m], p.risultato);
        // A "V" is stored with the results but adds nothing to the counters.
        if (risultato_punteggio(p.risultato)) {
            int h, a;
            leggi_risultato(p.risultato, &h, &a);
            conta_risultato(riga(p.casa), riga(p.ospite), h, a, PV);
        }
    }
    // The penalty is taken straight from the kept points and written nowhere else here. In
    // "Penalty" A earns 7 from two wins and a draw, and drops to 6, level with B.
    for (auto [nome, punti] : c.penalita)
        record[riga(nome)].punti = static_cast<int16_t>(record[riga(nome)].punti - punti);
}

std::vector<std::string> nomi(const RigaClassifica* righe, int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; i++)
        v.push_back(righe[i].r.nome);
    return v;
}

const std::vector<Partita> tre_a_nove = {
    {1, "A", "B", "1-0"}, {1, "C", "D", "1-0"}, {2, "B", "A", "2-0"}, {2, "D", "C", "0-1"}, {3, "A", "C", "5-0"},
    {4, "C", "A", "0-5"}, {5, "B", "C", "1-0"}, {6, "C", "B", "0-1"}, {7, "E", "C", "0-1"},
};

// Four teams unless a case needs five; rounds hold two matches.
// clang-format off
const Caso casi[] = {
    {"DirectMatch", "two teams, the direct match decides against the English average",
     {"A", "B", "C", "D"},
     {{1, "B", "A", "1-0"}, {1, "C", "D", "0-0"}, {2, "C", "A", "0-5"}, {2, "D", "B", "0-0"},
      {3, "D", "A", "0-0"}, {3, "B", "C", "V"}},
     {},
     0,
     {"A", "B", "D", "C"},
     {"B", "A", "D", "C"},
     {2}},
    {"DirectGoalDifference", "two teams, a win each, the goal difference of the two matches decides",
     {"A", "B", "C", "D"},
     {{1, "A", "B", "2-0"}, {2, "B", "A", "1-0"}, {3, "C", "B", "0-4"}, {3, "A", "D", "1-0"}},
     {},
     0,
     {"B", "A", "D", "C"},
     {"A", "B", "D", "C"},
     {2, 2}},
    {"Circle", "three teams beating each other in a circle; two of them apart only by goals scored",
     {"A", "B", "C", "D"},
     {{1, "A", "B", "3-0"}, {1, "D", "C", "0-0"}, {2, "B", "C", "2-0"}, {2, "A", "D", "0-0"},
      {3, "C", "A", "1-0"}, {3, "D", "B", "0-0"}},
     {},
     0,
     {"B", "C", "A", "D"},
     {"A", "B", "C", "D"},
     {3}},
    {"GoalsScored", "level on every head-to-head count and on goal difference: goals scored (twice)",
     {"B", "A", "C", "D"},
     {{1, "A", "B", "2-2"}, {2, "C", "A", "1-3"}, {2, "B", "D", "2-0"}},
     {},
     0,
     {"B", "A", "D", "C"},
     {"A", "B", "C", "D"},
     {2, 2}},
    {"ProgramsOrder", "two teams level on everything: the program's order stands",
     {"B", "A", "C", "D"},
     {{1, "A", "B", "1-1"}, {2, "B", "A", "1-1"}},
     {},
     0,
     {"B", "A", "C", "D"},
     {"B", "A", "C", "D"},
     {2, 2}},
    {"Penalty", "a penalty brings a team level with one that beat it",
     {"A", "B", "C", "D", "E"},
     {{1, "B", "A", "1-0"}, {2, "C", "A", "0-2"}, {3, "D", "A", "0-1"}, {4, "E", "A", "0-0"},
      {5, "B", "D", "1-0"}},
     {{"A", 1}},
     0,
     {"A", "B", "E", "C", "D"},
     {"B", "A", "E", "C", "D"},
     {2, 2}},
    {"AsOfMatchday", "as of a matchday, a later direct match is not counted",
     {"A", "B", "C", "D"},
     {{1, "B", "A", "1-0"}, {1, "C", "D", "0-0"}, {2, "C", "A", "0-5"}, {2, "D", "B", "0-0"},
      {3, "D", "A", "0-0"}, {3, "B", "C", "V"}, {4, "A", "B", "3-0"}},
     {},
     3,
     {"A", "B", "D", "C"},
     {"B", "A", "D", "C"},
     {2}},
    // Three level on 9 points; A and B level on the points of the matches
    // among the three, A far ahead on their goal difference (+9 to +3) from
    // beating C 5-0 twice, B ahead on their own two matches (2-1 in all).
    {"Italian", "three level, the goal difference of the matches among the three decides",
     {"A", "B", "C", "D", "E"}, tre_a_nove, {}, 0, {"A", "B", "C", "E", "D"}, {"A", "B", "C", "E", "D"}, {3, 2}},
    {"Reapplied", "three level, the mini table again on the two still level: their own matches decide",
     {"A", "B", "C", "D", "E"}, tre_a_nove, {}, 0, {"A", "B", "C", "E", "D"}, {"B", "A", "C", "E", "D"}, {3, 2},
     "punti-scontri,riapplica,differenza-scontri,differenza,fatti"},
    // A 1-0 and B 3-1: level on points, B ahead on goals scored in their
    // matches, A on the overall difference.
    {"GoalsScoredAmongThem", "two teams, the goals scored in their matches decide before the goal difference",
     {"A", "B", "C", "D"},
     {{1, "A", "B", "1-0"}, {2, "B", "A", "3-1"}, {3, "A", "C", "9-0"}, {4, "B", "D", "1-0"}},
     {}, 0, {"A", "B", "C", "D"}, {"B", "A", "D", "C"}, {2, 2}, "fatti-scontri,differenza"},
    // A a win and a defeat, B three draws: 3 points each, B the better goal
    // difference, A the more wins.
    {"Wins", "wins before the goal difference",
     {"A", "B", "C", "D", "E"},
     {{1, "A", "C", "1-0"}, {1, "D", "B", "0-0"}, {2, "A", "E", "0-5"}, {2, "C", "B", "0-0"}, {3, "E", "B", "0-0"}},
     {}, 0, {"E", "B", "A", "D", "C"}, {"E", "A", "B", "D", "C"}, {2, 2}, "vinte,differenza"},
};
// clang-format on

class Avulsa : public ::testing::TestWithParam<Caso> {};

TEST_P(Avulsa, OrdersTiesByTheirDirectMatches)
{
    const Caso& c = GetParam();
    prepara(c);
    int n = static_cast<int>(c.squadre.size());
    static Pubblicazione p;
    Spareggi regola = SPAREGGI_ITALIANI;
    char errore[200];
    if (c.spareggi) {
        ASSERT_TRUE(leggi_spareggi(c.spareggi, &regola, errore, sizeof errore)) << errore;
    }
    ASSERT_EQ(
        prepara_pubblicazione("prova", n, giornate_totali(n), PV, CRITERIO_AVULSA, c.giornata, regola, nullptr, &p),
        PREPARAZIONE_OK);
    EXPECT_EQ(nomi(p.grafico, n), c.ordine_programma);
    EXPECT_EQ(nomi(p.avulsa, n), c.ordine_avulsa);
    EXPECT_EQ(nomi(p.classifica, n), c.ordine_avulsa) << "the standings asked for in the head-to-head order";
    std::vector<int> gruppi;
    for (int k = 0; k < p.ngruppi; k++) {
        gruppi.push_back(p.gruppi[k].quante);
        for (int i = p.gruppi[k].prima; i < p.gruppi[k].prima + p.gruppi[k].quante; i++)
            EXPECT_EQ(p.avulsa[i].r.punti, p.gruppi[k].punti) << "row " << i;
    }
    EXPECT_EQ(gruppi, c.gruppi);
    // Loaded order and counters are given back for the other tables.
    for (int k = 0; k < n; k++)
        EXPECT_STREQ(squadre[k], c.squadre[static_cast<size_t>(k)].c_str());
}

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// gtest accepts only letters, digits and underscores in the name of a case, so the short id is
// used here and the full sentence in nome is left for messages.
INSTANTIATE_TEST_SUITE_P(Casi, Avulsa, ::testing::ValuesIn(casi),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.id); });

TEST(Avulsa, TheMiniTableCountsOnlyTheMatchesWithinTheGroup)
{
    prepara(casi[2]);
    static Pubblicazione p;
    ASSERT_EQ(prepara_pubblicazione("prova", 4, 6, PV, CRITERIO_AVULSA, 0, SPAREGGI_ITALIANI, nullptr, &p),
              PREPARAZIONE_OK);
    ASSERT_EQ(p.ngruppi, 1);
    // A 3-0 B, B 2-0 C, C 1-0 A: each has 3 points from the circle, the draws
    // with D are left out.
    const int punti[3] = {3, 3, 3}, fatti[3] = {3, 2, 1}, subiti[3] = {1, 3, 2};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(p.scontri[i].punti, punti[i]) << p.avulsa[i].r.nome;
        EXPECT_EQ(p.scontri[i].giocate, 2) << p.avulsa[i].r.nome;
        EXPECT_EQ(p.scontri[i].gol_fatti, fatti[i]) << p.avulsa[i].r.nome;
        EXPECT_EQ(p.scontri[i].gol_subiti, subiti[i]) << p.avulsa[i].r.nome;
    }
    EXPECT_EQ(p.scontri[3].giocate, 0) << "D is in no group";
}

TEST(Avulsa, TheFormIsTheLastFiveResultsInTheOrderOfTheRounds)
{
    prepara(casi[7]);
    static Pubblicazione p;
    ASSERT_EQ(prepara_pubblicazione("prova", 5, 10, PV, CRITERIO_AVULSA, 0, SPAREGGI_ITALIANI, nullptr, &p),
              PREPARAZIONE_OK);
    std::map<std::string, std::string> forma;
    for (int k = 0; k < 5; k++)
        forma[p.classifica[k].r.nome] = p.forma[k];
    // C: won rounds 1 and 2, lost 3 to 6, won 7; D played twice; E once.
    EXPECT_EQ(forma, (std::map<std::string, std::string>{
                         {"A", "VPVV"}, {"B", "PVVV"}, {"C", "PPPPV"}, {"D", "PP"}, {"E", "P"}}));
    // As of matchday 3, C had won twice and lost once.
    ASSERT_EQ(prepara_pubblicazione("prova", 5, 10, PV, CRITERIO_AVULSA, 3, SPAREGGI_ITALIANI, nullptr, &p),
              PREPARAZIONE_OK);
    for (int k = 0; k < 5; k++) {
        if (std::string(p.classifica[k].r.nome) == "C") {
            EXPECT_STREQ(p.forma[k], "VVP");
        }
    }
}

TEST(Avulsa, AsOfAMatchdayThePenaltyIsTakenWhole)
{
    prepara(casi[5]);
    static Pubblicazione p;
    ASSERT_EQ(prepara_pubblicazione("prova", 5, 10, PV, '1', 1, SPAREGGI_ITALIANI, nullptr, &p), PREPARAZIONE_OK);
    // After matchday 1 A had lost its only match: 0 points, less the whole penalty.
    EXPECT_TRUE(p.ricalcolata && p.con_penalita);
    EXPECT_STREQ(p.classifica[4].r.nome, "A");
    EXPECT_EQ(p.classifica[4].r.punti, -1);
    EXPECT_EQ(p.classifica[4].penalita, 1);
    EXPECT_STREQ(p.classifica[0].r.nome, "B");
    EXPECT_EQ(p.classifica[0].r.punti, 3);
}

}  // namespace
