// Ordering the standings: every criterion, its tie-break, and the order that
// ties keep; the matchday the standings refer to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rules/ordina.h"
#include "state/stato.h"

namespace {

// The fields follow the columns of the case tables below, so their order matters to every brace
// list. The name is only a pointer: its text must outlive the struct.
struct Squadra {
    const char* nome;
    int punti, media, fatti, subiti, vinte, perse, pari;
};

// Loads the teams into record from row 0, in the order given, which is the order that ties must
// keep. The wipe comes before iniz() so that it cannot undo what iniz() sets up. Counters without
// a field in Squadra are not set here; a test that needs them writes them afterwards.
void carica(const std::vector<Squadra>& v)
{
    azzera_memoria_programma();
    iniz();
    for (size_t i = 0; i < v.size(); i++) {
        RecordSquadra& r = record[i];
        std::strcpy(r.nome, v[i].nome);
        r.punti = static_cast<int16_t>(v[i].punti);
        r.media_inglese = static_cast<int16_t>(v[i].media);
        r.gol_fatti = static_cast<int16_t>(v[i].fatti);
        r.gol_subiti = static_cast<int16_t>(v[i].subiti);
        r.vinte = static_cast<int16_t>(v[i].vinte);
        r.perse = static_cast<int16_t>(v[i].perse);
        r.pareggiate = static_cast<int16_t>(v[i].pari);
        // A stale table, so that a missing rewrite shows.
        std::strcpy(squadre[i], "?");
    }
}

std::vector<std::string> nomi_record(int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; i++)
        v.emplace_back(record[i].nome);
    return v;
}

// Read apart from nomi_record() because ordina_record() has two results: the records in their new
// order and squadre rewritten to match.
std::vector<std::string> nomi_tabella(int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; i++)
        v.emplace_back(squadre[i]);
    return v;
}

// The input order in prima is part of the case, since level teams are expected to keep it. The
// criterion is either a digit character or one of the ORDINE_ constants.
struct Caso {
    const char* che_cosa;
    int criterio;
    std::vector<Squadra> prima;
    std::vector<std::string> dopo;
};

//                     nome   pt  mi  gf  gs  v  p  n
// clang-format off
const std::vector<Caso> casi = {
    {"points, then English average", '0',
     {{"A", 10, -3, 0, 0, 0, 0, 0}, {"B", 10, -1, 0, 0, 0, 0, 0}, {"C", 12, -9, 0, 0, 0, 0, 0}, {"D", 3, 0, 0, 0, 0, 0, 0}},
     {"C", "B", "A", "D"}},
    {"complete table orders as points-only display", '1',
     {{"A", 10, -3, 0, 0, 0, 0, 0}, {"B", 10, -1, 0, 0, 0, 0, 0}, {"C", 12, -9, 0, 0, 0, 0, 0}},
     {"C", "B", "A"}},
    {"chart ordering has the tie-break too", ORDINE_GRAFICO,
     {{"A", 10, -3, 0, 0, 0, 0, 0}, {"B", 10, -1, 0, 0, 0, 0, 0}, {"C", 12, -9, 0, 0, 0, 0, 0}},
     {"C", "B", "A"}},
    {"points alone keep level teams in place", ORDINE_SOLO_PUNTI,
     {{"A", 10, -3, 0, 0, 0, 0, 0}, {"B", 10, -1, 0, 0, 0, 0, 0}, {"C", 12, -9, 0, 0, 0, 0, 0}},
     {"C", "A", "B"}},
    {"level on points and average: previous order", '0',
     {{"A", 7, -2, 9, 0, 0, 0, 0}, {"B", 7, -2, 1, 0, 0, 0, 0}, {"C", 7, -2, 5, 0, 0, 0, 0}},
     {"A", "B", "C"}},
    {"negative points rank below zero", ORDINE_GRAFICO,
     {{"A", -2, 5, 0, 0, 0, 0, 0}, {"B", 0, -5, 0, 0, 0, 0, 0}, {"C", -1, 0, 0, 0, 0, 0, 0}, {"D", 1, -9, 0, 0, 0, 0, 0}},
     {"D", "B", "C", "A"}},
    {"negative points, points alone", ORDINE_SOLO_PUNTI,
     {{"A", -3, 0, 0, 0, 0, 0, 0}, {"B", 0, 0, 0, 0, 0, 0, 0}},
     {"B", "A"}},
    {"goals scored, no tie-break", '2',
     {{"A", 9, 9, 4, 0, 0, 0, 0}, {"B", 1, 1, 8, 0, 0, 0, 0}, {"C", 5, 5, 4, 0, 0, 0, 0}, {"D", 0, 0, 6, 0, 0, 0, 0}},
     {"B", "D", "A", "C"}},
    {"most goals conceded first", '3',
     {{"A", 9, 0, 0, 2, 0, 0, 0}, {"B", 1, 0, 0, 11, 0, 0, 0}, {"C", 5, 0, 0, 2, 0, 0, 0}, {"D", 3, 0, 0, 7, 0, 0, 0}},
     {"B", "D", "A", "C"}},
    {"matches won", '4',
     {{"A", 0, 0, 0, 0, 1, 0, 0}, {"B", 0, 0, 0, 0, 3, 0, 0}, {"C", 0, 0, 0, 0, 1, 0, 0}, {"D", 0, 0, 0, 0, 2, 0, 0}},
     {"B", "D", "A", "C"}},
    {"most defeats first", '5',
     {{"A", 0, 0, 0, 0, 0, 0, 0}, {"B", 0, 0, 0, 0, 0, 4, 0}, {"C", 0, 0, 0, 0, 0, 1, 0}, {"D", 0, 0, 0, 0, 0, 4, 0}},
     {"B", "D", "C", "A"}},
    {"matches drawn", '6',
     {{"A", 0, 0, 0, 0, 0, 0, 2}, {"B", 0, 0, 0, 0, 0, 0, 5}, {"C", 0, 0, 0, 0, 0, 0, 2}},
     {"B", "A", "C"}},
    {"goal difference, not goals", '7',
     {{"A", 0, 0, 10, 12, 0, 0, 0}, {"B", 0, 0, 5, 5, 0, 0, 0}, {"C", 0, 0, 1, 0, 0, 0, 0}, {"D", 0, 0, 3, 3, 0, 0, 0}},
     {"C", "B", "D", "A"}},
    {"not a criterion: records stay", 27,
     {{"A", 0, 0, 0, 0, 0, 0, 0}, {"B", 5, 0, 0, 0, 0, 0, 0}, {"C", 9, 0, 0, 0, 0, 0, 0}},
     {"A", "B", "C"}},
    {"a digit beyond the eight: records stay", '8',
     {{"A", 0, 0, 0, 0, 0, 0, 0}, {"B", 5, 0, 0, 0, 0, 0, 0}},
     {"A", "B"}},
    {"a single team", '0',
     {{"A", 3, 0, 0, 0, 0, 0, 0}},
     {"A"}},
};
// clang-format on

TEST(OrdinaRecord, EveryCriterionWithItsTieBreakOrNone)
{
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.che_cosa);
        // The ordering works in place, so each case needs a fresh load; otherwise it would start
        // from the order the previous one left.
        carica(c.prima);
        int n = static_cast<int>(c.prima.size());
        ordina_record(n, c.criterio);
        EXPECT_EQ(nomi_record(n), c.dopo);
        // This holds for the unknown criteria too: with 27 the records stay put, yet the "?"
        // entries must still give way to "A", "B", "C".
        EXPECT_EQ(nomi_tabella(n), c.dopo);
    }
}

TEST(OrdinaRecord, WholeRecordsMoveAndRowsBeyondNStay)
{
    // Three teams are loaded but only two are ordered. "Fuori" has 99 points and would come first
    // if its row took part.
    carica({{"Ultima", 1, -4, 2, 3, 0, 1, 1}, {"Prima", 9, 0, 7, 1, 3, 0, 0}, {"Fuori", 99, 0, 0, 0, 0, 0, 0}});
    // These counters play no part in the ordering, so they show whether a whole record moves or
    // only the fields being compared.
    record[0].evidenza = 1;
    record[0].subiti_casa = 3;
    record[1].fatti_fuori = 4;
    RecordSquadra ultima = record[0], prima = record[1];
    ordina_record(2, ORDINE_GRAFICO);
    EXPECT_EQ(std::memcmp(&record[0], &prima, sizeof prima), 0);
    EXPECT_EQ(std::memcmp(&record[1], &ultima, sizeof ultima), 0);
    EXPECT_STREQ(record[2].nome, "Fuori");
    // The "?" from carica() shows that the name table, too, is rewritten only for the first n
    // rows.
    EXPECT_STREQ(squadre[2], "?");
}

// Any stable descending sort gives the same order: checked on random
// championships for every ordering, ties made likely by small values.
TEST(OrdinaRecord, SameAsAStableDescendingSort)
{
    // The fixed seed lets a failing championship come up again on the next run.
    std::mt19937 gen(8);
    std::uniform_int_distribution<int> valore(-3, 4), quante(1, MAX_SQUADRE);
    const int criteri[] = {'0', '1', '2', '3', '4', '5', '6', '7', ORDINE_GRAFICO, ORDINE_SOLO_PUNTI};
    for (int prova = 0; prova < 200; prova++) {
        // The 10 is the length of criteri and must follow it; 200 rounds give each ordering 20
        // championships.
        int criterio = criteri[prova % 10];
        int n = quante(gen);
        std::vector<Squadra> v;
        // Sized before the loop because v keeps c_str() pointers into these strings. Growing the
        // vector on the way could move them and leave the pointers dangling.
        std::vector<std::string> nomi(n);
        for (int i = 0; i < n; i++) {
            nomi[i] = "S" + std::to_string(i);
            v.push_back({nomi[i].c_str(), valore(gen), valore(gen), valore(gen), valore(gen), valore(gen), valore(gen),
                         valore(gen)});
        }
        // Vectors compare element by element, so {10, -1} beats {10, -3} and the average counts
        // only when points are level. One-element keys leave ties to the stability of the sort.
        auto chiave = [criterio](const Squadra& s) -> std::vector<int> {
            switch (criterio) {
            case '2': return {s.fatti};
            case '3': return {s.subiti};
            case '4': return {s.vinte};
            case '5': return {s.perse};
            case '6': return {s.pari};
            case '7': return {s.fatti - s.subiti};
            case ORDINE_SOLO_PUNTI: return {s.punti};
            default: return {s.punti, s.media};
            }
        };
        std::vector<Squadra> atteso = v;
        // The comparison must be strict: with >= two level teams would each come before the other,
        // which std::stable_sort does not allow.
        std::stable_sort(atteso.begin(), atteso.end(),
                         [&](const Squadra& a, const Squadra& b) { return chiave(a) > chiave(b); });
        std::vector<std::string> nomi_attesi;
        for (const Squadra& s : atteso)
            nomi_attesi.emplace_back(s.nome);

        // Loads v, still in its original order, not the sorted copy.
        carica(v);
        ordina_record(n, criterio);
        ASSERT_EQ(nomi_record(n), nomi_attesi) << "criterion " << static_cast<char>(criterio) << ", " << n << " teams";
        ASSERT_EQ(nomi_tabella(n), nomi_attesi);
    }
}

// After a table by goals scored the points-only ordering keeps teams level on
// points in the order of goals, whatever their English average.
TEST(OrdinaRecord, PointsOnlyAfterGoalsKeepsTheGoalsOrder)
{
    carica({{"Poca", 20, 2, 10, 0, 0, 0, 0}, {"Tanti", 20, -6, 30, 0, 0, 0, 0}, {"Capo", 25, 0, 1, 0, 0, 0, 0}});
    ordina_record(3, '2');
    // Starts from the order by goals, Tanti, Poca, Capo, with no reload between. Capo's 25 points
    // take it to the top, and the two teams on 20 stay as they were.
    ordina_record(3, ORDINE_SOLO_PUNTI);
    EXPECT_EQ(nomi_tabella(3), (std::vector<std::string>{"Capo", "Tanti", "Poca"}));
    // Here the average breaks the tie: Poca's 2 beats Tanti's -6, so the two change places.
    ordina_record(3, ORDINE_GRAFICO);
    EXPECT_EQ(nomi_tabella(3), (std::vector<std::string>{"Capo", "Poca", "Tanti"}));
}

TEST(OrdinaRecord, NameWithoutTerminatorIsCutToTheField)
{
    carica({{"A", 0, 0, 0, 0, 0, 0, 0}});
    // Fills the name to its last byte, leaving no terminator inside the field to stop a copy.
    std::memset(record[0].nome, 'x', LUNG_NOME);
    // The next row acts as a guard: a copy one byte too long would change its first byte. It has
    // no terminator either, so the check below reads that single byte and not a string.
    std::memset(squadre[1], 'y', LUNG_NOME);
    ordina_record(1, '0');
    EXPECT_EQ(std::string(squadre[0]), std::string(LUNG_NOME - 1, 'x'));
    EXPECT_EQ(squadre[1][0], 'y');
}

// Within this struct squadre is the number of teams, not the global table of names.
struct CasoGiornata {
    const char* che_cosa;
    int squadre;
    std::vector<const char*> prime;  // the first entry of rounds 0, 1, ...
    int giornata;
};

TEST(GiornataClassifica, CountsRoundsUpToTheFirstOpenFirstMatch)
{
    // The count stops at the first open round: "2-1", "V", "0-0" gives 1 although round 3 has a
    // score. It is also capped by the size of the championship: four teams play 6 rounds, so eight
    // filled rows still give 6.
    const std::vector<CasoGiornata> casi_g = {
        {"nothing played", 6, {}, 0},
        {"round 2 open, round 3 complete", 6, {"2-1", "V", "0-0"}, 1},
        {"a marker counts as recorded", 6, {"1-1", "N.V.", "Pos.", "V"}, 3},
        {"an empty byte is no result", 6, {"1-0", ""}, 1},
        {"all rounds of 5 teams", 5, std::vector<const char*>(10, "3-3"), 10},
        {"results beyond R do not count", 4, std::vector<const char*>(8, "1-0"), 6},
    };
    for (const CasoGiornata& c : casi_g) {
        SCOPED_TRACE(c.che_cosa);
        // Without the wipe, results of a longer case would remain behind a shorter one and could
        // be counted as its own.
        azzera_memoria_programma();
        iniz();
        for (size_t g = 0; g < c.prime.size(); g++)
            std::strcpy(risultati[g][0], c.prime[g]);
        EXPECT_EQ(giornata_classifica(c.squadre), c.giornata);
    }
}

}  // namespace
