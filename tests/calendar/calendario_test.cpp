// A new championship and its calendar made through the real program, key by
// key and click by click, from the main menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calendar/forma.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/programma.h"

namespace {

using prova::Giornata;
using prova::Incontro;

int numero(const char* nome)
{
    for (int i = 0; i < MAX_SQUADRE; i++)
        if (squadre[i][0] && std::strcmp(squadre[i], nome) == 0)
            return i + 1;
    return 0;
}

std::vector<Giornata> calendario_in_memoria(int n)
{
    std::vector<Giornata> r;
    for (int g = 0; g < giornate_totali(n); g++) {
        Giornata giornata;
        for (int m = 0; m < n / 2; m++)
            giornata.push_back({numero(matrice[g][m][0]), numero(matrice[g][m][1])});
        r.push_back(giornata);
    }
    return r;
}

const std::vector<Giornata> esempio_4 = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{4, 1}, {2, 3}},
                                         {{2, 1}, {4, 3}}, {{3, 1}, {2, 4}}, {{1, 4}, {3, 2}}};
const std::vector<Giornata> esempio_5 = {{{1, 2}, {3, 4}}, {{5, 1}, {2, 3}}, {{4, 5}, {1, 3}}, {{2, 4}, {3, 5}},
                                         {{1, 4}, {5, 2}}, {{2, 1}, {4, 3}}, {{1, 5}, {3, 2}}, {{5, 4}, {3, 1}},
                                         {{4, 2}, {5, 3}}, {{4, 1}, {2, 5}}};

std::vector<Giornata> andata(const std::vector<Giornata>& tutto)
{
    return {tutto.begin(), tutto.begin() + static_cast<long>(tutto.size() / 2)};
}

class EsempioLavorato : public ::testing::TestWithParam<int> {};

TEST_P(EsempioLavorato, FirstLegClickedAndSecondLegMirroredGiveTheWorkedExample)
{
    prova::CartellaTemporanea c;
    int n = GetParam();
    const auto& esempio = n == 4 ? esempio_4 : esempio_5;
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(n);
    nc.giornate = andata(esempio);
    auto h = prova::esegui(prova::script_nuovo_campionato(nc));
    ASSERT_EQ(h->end(), headless::RunEnd::Idle) << h->idle_reason();
    EXPECT_EQ(h->idle_reason(), "");
    EXPECT_EQ(calendario_in_memoria(n), esempio);
    for (int i = 0; i < n; i++) {
        EXPECT_STREQ(squadre[i], ("Squadra " + std::to_string(i + 1)).c_str());
        EXPECT_STREQ(record[i].nome, squadre[i]);
    }
    EXPECT_STREQ(squ_vis, "AAA");
    // Back at the main menu, which was drawn again.
    EXPECT_GE(prova::conta_testi(*h, "Gestione Camp."), 4);
    EXPECT_EQ(prova::ultimo_testo(*h, "Vuoi la compilazione automatica ? [s/n]")->colour, 1);
}

INSTANTIATE_TEST_SUITE_P(Squadre, EsempioLavorato, ::testing::Values(4, 5));

}  // namespace
