// The calendars ligar-calendario writes, read back through the program's
// loader: a double round robin for every team count, the second leg the
// program's own mirror, the resting team spread, and home and away kept
// within two in a row wherever a count allows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/ligar_calendario.h"

namespace {

using prova::Partita;
using prova::Turno;

// The longest run of matches on the same side, for each team; a rest neither
// breaks a run nor adds to it.
std::vector<int> serie_piu_lunghe(int n, const std::vector<Turno>& giornate)
{
    std::vector<int> piu_lunga(static_cast<size_t>(n), 0), corrente(static_cast<size_t>(n), 0),
        lato(static_cast<size_t>(n), -1);
    for (const Turno& t : giornate) {
        for (const Partita& p : t) {
            for (int s = 0; s < 2; s++) {
                auto k = static_cast<size_t>(s == 0 ? p.first : p.second);
                corrente[k] = lato[k] == s ? corrente[k] + 1 : 1;
                lato[k] = s;
                piu_lunga[k] = std::max(piu_lunga[k], corrente[k]);
            }
        }
    }
    return piu_lunga;
}

struct Caso {
    int n;
    bool con_seme;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.n << (c.con_seme ? " teams drawn" : " teams in list order"); }

class Calendario : public ::testing::TestWithParam<Caso> {};

TEST_P(Calendario, DoubleRoundRobinMirroredWithRestsSpreadAndSidesAlternating)
{
    prova::CartellaTemporanea c;
    const auto [n, con_seme] = GetParam();
    std::vector<std::string> argomenti{"camp", "--squadre", "-", "--punti", "2"};
    if (con_seme)
        argomenti.insert(argomenti.end(), {"--seme", std::to_string(1000 + n)});
    auto esito = prova::ligar_calendario(argomenti, prova::elenco(prova::nomi_squadre(n)));
    ASSERT_EQ(esito.stato, 0) << esito.errori;

    prova::Caricato k = prova::carica("camp");
    ASSERT_EQ(k.esito, CAMPIONATO_OK);
    const int r = giornate_totali(n), h = r / 2, m = n / 2;
    EXPECT_EQ(k.nsquadre, n);
    EXPECT_EQ(k.ngiornate, r) << "the calendar is complete, as after the automatic second leg";
    EXPECT_EQ(k.punti_vittoria, 2);
    EXPECT_STREQ(squ_vis, "AAA");

    // Nothing played: empty results, records that are names and zeros.
    for (int g = 0; g < r; g++)
        for (int i = 0; i < m; i++)
            EXPECT_EQ(risultati[g][i][0], 'V');
    std::set<std::string> elencate;
    for (int i = 0; i < n; i++) {
        elencate.insert(squadre[i]);
        EXPECT_STREQ(record[i].nome, squadre[i]);
        for (int j = 0; j < CONTATORI_RECORD; j++)
            EXPECT_EQ(leggi_contatore(record[i], j), 0) << i << " " << j;
    }
    const std::vector<std::string> listate = prova::nomi_squadre(n);
    EXPECT_EQ(elencate, std::set<std::string>(listate.begin(), listate.end()));
    if (!con_seme) {
        for (int i = 0; i < n; i++)
            EXPECT_EQ(squadre[i], listate[static_cast<size_t>(i)]) << "rows in list order";
    }

    ASSERT_EQ(k.giornate.size(), static_cast<size_t>(r));
    std::map<Partita, int> partite;
    std::map<std::pair<int, int>, int> coppie_andata;
    std::vector<int> riposi(static_cast<size_t>(n), 0);
    for (int g = 0; g < r; g++) {
        const Turno& t = k.giornate[static_cast<size_t>(g)];
        ASSERT_EQ(t.size(), static_cast<size_t>(m)) << "round " << g + 1 << " is defined and full";
        std::set<int> in_campo;
        for (const Partita& p : t) {
            ASSERT_GE(p.first, 0);
            ASSERT_GE(p.second, 0);
            in_campo.insert(p.first);
            in_campo.insert(p.second);
            partite[p]++;
            if (g < h)
                coppie_andata[{std::min(p.first, p.second), std::max(p.first, p.second)}]++;
        }
        EXPECT_EQ(in_campo.size(), static_cast<size_t>(2 * m)) << "a team twice in round " << g + 1;
        for (int i = 0; i < n; i++)
            if (!in_campo.count(i) && g < h)
                riposi[static_cast<size_t>(i)]++;
    }
    // Every ordered pair once: every pair twice, with home and away swapped.
    EXPECT_EQ(partite.size(), static_cast<size_t>(n * (n - 1)));
    for (const auto& [p, volte] : partite) {
        EXPECT_NE(p.first, p.second);
        EXPECT_EQ(volte, 1);
    }
    EXPECT_EQ(coppie_andata.size(), static_cast<size_t>(n * (n - 1) / 2)) << "every pair once in the first leg";
    for (int i = 0; i < n; i++)
        EXPECT_EQ(riposi[static_cast<size_t>(i)], n % 2) << "rests in the first leg of row " << i;

    // The second leg is the program's mirror, byte for byte, match by match.
    for (int kk = 0; kk < h; kk++)
        for (int i = 0; i < m; i++)
            for (int s = 0; s < 2; s++)
                EXPECT_EQ(std::memcmp(matrice[h + kk][i][s], matrice[kk][i][1 - s], LUNG_NOME), 0);

    // Two in a row at most. With 4 teams no first leg can keep it (see
    // below): two teams play three in a row, never more, the others keep it.
    std::vector<int> serie = serie_piu_lunghe(n, k.giornate);
    int oltre = static_cast<int>(std::count_if(serie.begin(), serie.end(), [](int s) { return s > 2; }));
    EXPECT_EQ(oltre, n == 4 ? 2 : 0);
    EXPECT_LE(*std::max_element(serie.begin(), serie.end()), n == 4 ? 3 : 2);
}

std::vector<Caso> casi()
{
    std::vector<Caso> v;
    for (int n = 2; n <= 20; n++)
        for (bool s : {false, true})
            v.push_back({n, s});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Squadre, Calendario, ::testing::ValuesIn(casi()), [](const auto& i) {
    return std::to_string(i.param.n) + (i.param.con_seme ? "_sorteggiate" : "_in_ordine");
});

// Why 4 teams are the exception: every first leg of 4 teams, in every round
// order and with every choice of home teams, mirrored as the program mirrors
// it, leaves at least two teams with three matches in a row on one side.
TEST(Calendario, NoFirstLegOfFourTeamsKeepsTheBoundOverTheMirror)
{
    const std::array<Turno, 3> accoppiamenti = {Turno{{0, 1}, {2, 3}}, Turno{{0, 2}, {1, 3}}, Turno{{0, 3}, {1, 2}}};
    std::array<int, 3> ordine = {0, 1, 2};
    int minimo = 99, andate = 0;
    do {
        for (int versi = 0; versi < 64; versi++, andate++) {
            std::vector<Turno> giornate;
            for (int g = 0; g < 3; g++) {
                Turno t = accoppiamenti[static_cast<size_t>(ordine[static_cast<size_t>(g)])];
                for (int i = 0; i < 2; i++)
                    if (versi & (1 << (2 * g + i)))
                        std::swap(t[static_cast<size_t>(i)].first, t[static_cast<size_t>(i)].second);
                giornate.push_back(t);
            }
            for (int g = 0; g < 3; g++) {
                Turno ritorno = giornate[static_cast<size_t>(g)];
                for (Partita& p : ritorno)
                    std::swap(p.first, p.second);
                giornate.push_back(ritorno);
            }
            std::vector<int> serie = serie_piu_lunghe(4, giornate);
            minimo = std::min(minimo,
                              static_cast<int>(std::count_if(serie.begin(), serie.end(), [](int s) { return s > 2; })));
        }
    } while (std::next_permutation(ordine.begin(), ordine.end()));
    EXPECT_EQ(andate, 384);
    EXPECT_EQ(minimo, 2);
}

}  // namespace
