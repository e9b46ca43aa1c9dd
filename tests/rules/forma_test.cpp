// The shape of a calendar and the automatic second leg, checked against
// calendars written out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/forma.h"
#include "state/stato.h"

namespace {

using Incontro = std::pair<int, int>;  // team numbers from 1, home first
using Giornata = std::vector<Incontro>;

// Every test starts here: iniz() first, then names "Squadra 1" to "Squadra n", so team number k
// sits in squadre[k - 1]. The names must differ from one another, because numero() turns a name
// back into its number by comparing text.
void prepara_squadre(int n)
{
    iniz();
    for (int i = 0; i < n; i++)
        std::snprintf(squadre[i], LUNG_NOME, "Squadra %d", i + 1);
}

// Fills matrice from round 0 and match 0 by copying names out of squadre, so prepara_squadre() has
// to run first. In the four-team example the pair {4, 2} of the second round puts "Squadra 4" in
// matrice[1][1][0] and "Squadra 2" in matrice[1][1][1]. Slots not listed keep what they held.
void inserisci(const std::vector<Giornata>& giornate)
{
    for (size_t g = 0; g < giornate.size(); g++)
        for (size_t m = 0; m < giornate[g].size(); m++) {
            std::strcpy(matrice[g][m][0], squadre[giornate[g][m].first - 1]);
            std::strcpy(matrice[g][m][1], squadre[giornate[g][m].second - 1]);
        }
}

// The search covers the whole table, not just the n teams in use. A slot that holds none of their
// names gives 0 or a number above n, so it cannot equal a team in an expected round.
int numero(const char* nome)
{
    for (int i = 0; i < MAX_SQUADRE; i++)
        if (std::strcmp(squadre[i], nome) == 0)
            return i + 1;
    return 0;
}

// Back in numbers, a whole round compares with one ==, which also checks the order of the matches
// and who plays at home.
Giornata leggi_giornata(int g, int n)
{
    Giornata r;
    for (int m = 0; m < incontri_per_giornata(n); m++)
        r.push_back({numero(matrice[g][m][0]), numero(matrice[g][m][1])});
    return r;
}

// Finds the rester from the pairings alone, as a check on squadra_a_riposo(). With five teams, 1-2
// and 3-4 leave 5. It counts from 1 and returns 0 when everybody plays.
int riposa(int g, int n)
{
    std::set<int> in_campo;
    for (auto [a, b] : leggi_giornata(g, n)) {
        in_campo.insert(a);
        in_campo.insert(b);
    }
    for (int i = 1; i <= n; i++)
        if (!in_campo.count(i))
            return i;
    return 0;
}

TEST(GiornateTotali, RoundsForEveryNumberOfTeams)
{
    // Indexed by the number of teams, so entry 0 is only a filler. An even n needs 2(n - 1) rounds
    // and an odd n needs 2n, because one team rests each time: both 5 and 6 teams give 10.
    const int attese[21] = {0, 2, 2, 6, 6, 10, 10, 14, 14, 18, 18, 22, 22, 26, 26, 30, 30, 34, 34, 38, 38};
    for (int n = 1; n <= MAX_SQUADRE; n++) {
        EXPECT_EQ(giornate_totali(n), attese[n]) << n << " teams";
        EXPECT_EQ(incontri_per_giornata(n), n / 2) << n << " teams";
    }
}

TEST(CompilaRitorno, FourTeamsGiveTheWorkedExample)
{
    prepara_squadre(4);
    inserisci({{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{4, 1}, {2, 3}}});
    compila_ritorno(4);
    // Round k comes back as round k + 3 with the sides swapped, so 4-2 in round 2 returns as 2-4
    // in round 5. The first leg is listed too, to show that the copy leaves it alone.
    const std::vector<Giornata> attese = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{4, 1}, {2, 3}},
                                          {{2, 1}, {4, 3}}, {{3, 1}, {2, 4}}, {{1, 4}, {3, 2}}};
    for (int g = 0; g < 6; g++)
        EXPECT_EQ(leggi_giornata(g, 4), attese[static_cast<size_t>(g)]) << "round " << g + 1;
    EXPECT_EQ(prima_giornata_libera(4), 6);
    for (int g = 0; g < 6; g++)
        EXPECT_EQ(squadra_a_riposo(g, 4), -1) << "nobody rests with an even count";
}

TEST(CompilaRitorno, FiveTeamsGiveTheWorkedExampleWithItsResters)
{
    prepara_squadre(5);
    inserisci({{{1, 2}, {3, 4}}, {{5, 1}, {2, 3}}, {{4, 5}, {1, 3}}, {{2, 4}, {3, 5}}, {{1, 4}, {5, 2}}});
    compila_ritorno(5);
    const std::vector<Giornata> attese = {{{1, 2}, {3, 4}}, {{5, 1}, {2, 3}}, {{4, 5}, {1, 3}}, {{2, 4}, {3, 5}},
                                          {{1, 4}, {5, 2}}, {{2, 1}, {4, 3}}, {{1, 5}, {3, 2}}, {{5, 4}, {3, 1}},
                                          {{4, 2}, {5, 3}}, {{4, 1}, {2, 5}}};
    // Swapping sides does not change who plays, so the second five repeat the first five: 4 rests
    // in round 2 and again in round 7.
    const int riposano[10] = {5, 4, 2, 1, 3, 5, 4, 2, 1, 3};
    for (int g = 0; g < 10; g++) {
        EXPECT_EQ(leggi_giornata(g, 5), attese[static_cast<size_t>(g)]) << "round " << g + 1;
        EXPECT_EQ(riposa(g, 5), riposano[g]) << "round " << g + 1;
        // squadra_a_riposo() gives a row of squadre counted from 0, hence the + 1.
        EXPECT_EQ(squadra_a_riposo(g, 5) + 1, riposano[g]) << "round " << g + 1;
    }
}

// Whatever the second leg held before (a start by hand, stale names) is overwritten.
TEST(CompilaRitorno, OverwritesWhatTheSecondLegHeld)
{
    prepara_squadre(2);
    // Two teams have a single first-leg round, so the second 2-1 already lies in the second leg.
    // Left there it would read 2-1, not the expected 1-2.
    inserisci({{{2, 1}}, {{2, 1}}});
    compila_ritorno(2);
    EXPECT_EQ(leggi_giornata(1, 2), (Giornata{{1, 2}}));
}

TEST(CompilaRitorno, ThreeTeamsOneMatchAndTheSameResterInTheMirror)
{
    prepara_squadre(3);
    inserisci({{{1, 2}}, {{3, 1}}, {{2, 3}}});
    compila_ritorno(3);
    EXPECT_EQ(leggi_giornata(3, 3), (Giornata{{2, 1}}));
    EXPECT_EQ(leggi_giornata(4, 3), (Giornata{{1, 3}}));
    EXPECT_EQ(leggi_giornata(5, 3), (Giornata{{3, 2}}));
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(riposa(k + 3, 3), riposa(k, 3));
}

// With one team a round has no match: nothing is written, nothing becomes defined.
TEST(CompilaRitorno, OneTeamCopiesNothing)
{
    prepara_squadre(1);
    // A copy made in spite of the zero matches would carry this away name into the home slot of
    // round 2, which would then count as defined.
    std::strcpy(matrice[0][0][1], "stale");
    std::strcpy(matrice[1][0][1], "untouched");
    compila_ritorno(1);
    EXPECT_STREQ(matrice[1][0][1], "untouched");
    EXPECT_FALSE(giornata_definita(1));
    EXPECT_EQ(prima_giornata_libera(1), 0);
}

// A first leg that is no round robin at all (1 - 2 every round) is mirrored as it stands.
TEST(CompilaRitorno, RepeatedPairingsAreMirroredUnchanged)
{
    prepara_squadre(4);
    inserisci({{{1, 2}, {3, 4}}, {{1, 2}, {4, 3}}, {{1, 2}, {3, 4}}});
    compila_ritorno(4);
    for (int g = 3; g < 6; g++)
        EXPECT_EQ(leggi_giornata(g, 4)[0], Incontro(2, 1));
    // The 4-3 of round index 1 comes back at index 4 as 3-4.
    EXPECT_EQ(leggi_giornata(4, 4)[1], Incontro(3, 4));
}

// Nineteen and twenty teams fill the 38 rounds; twenty fill all 10 match slots,
// nineteen leave the tenth alone.
class CalendarioPieno : public ::testing::TestWithParam<int> {};

TEST_P(CalendarioPieno, SecondLegFillsTheWholeTable)
{
    int n = GetParam();
    prepara_squadre(n);
    int h = giornate_totali(n) / 2;
    int m_max = incontri_per_giornata(n);
    for (int g = 0; g < MAX_GIORNATE; g++)
        std::strcpy(matrice[g][9][1], "slot 10");
    for (int g = 0; g < h; g++)
        for (int m = 0; m < m_max; m++) {
            // Each round only needs distinct teams, not a true round robin. In round 0 twenty
            // teams pair rows 0-19 down to 9-10; nineteen pair 0-18 down to 8-10 and row 9 rests.
            std::strcpy(matrice[g][m][0], squadre[(g + m) % n]);
            std::strcpy(matrice[g][m][1], squadre[(g + n - 1 - m) % n]);
        }
    compila_ritorno(n);
    ASSERT_EQ(h, 19);
    for (int k = 0; k < h; k++)
        for (int m = 0; m < m_max; m++) {
            EXPECT_STREQ(matrice[h + k][m][0], matrice[k][m][1]) << k << " " << m;
            EXPECT_STREQ(matrice[h + k][m][1], matrice[k][m][0]) << k << " " << m;
        }
    EXPECT_EQ(prima_giornata_libera(n), MAX_GIORNATE);
    // Nineteen teams play nine matches, slots 0 to 8, so the marker in the tenth slot must
    // survive; with twenty a team name replaces it.
    EXPECT_EQ(std::string(matrice[MAX_GIORNATE - 1][9][1]) == "slot 10", n == 19);
}

INSTANTIATE_TEST_SUITE_P(Squadre, CalendarioPieno, ::testing::Values(19, 20));

// Only the first home name decides, and the search stops at the first gap.
TEST(PrimaGiornataLibera, StopsAtTheFirstUndefinedRound)
{
    prepara_squadre(6);
    std::strcpy(matrice[0][0][0], "Squadra 1");
    std::strcpy(matrice[1][0][0], "Squadra 2");
    std::strcpy(matrice[2][1][0], "Squadra 3");  // a later match alone does not count
    std::strcpy(matrice[3][0][0], "Squadra 4");
    EXPECT_EQ(prima_giornata_libera(6), 2);
    EXPECT_TRUE(giornata_definita(3));
    EXPECT_FALSE(giornata_definita(2));
    // The indexes just before the first round and just past the last must answer false.
    EXPECT_FALSE(giornata_definita(-1));
    EXPECT_FALSE(giornata_definita(MAX_GIORNATE));
}

}  // namespace
