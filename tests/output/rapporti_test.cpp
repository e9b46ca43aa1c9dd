// The four printed reports, byte for byte, on a small championship set up in
// the tables: the heading, the line ends of each report, names cut or whole,
// results as stored, and the standings frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "output/rapporti.h"
#include "platform/cp437.h"
#include "platform/headless/runner.h"
#include "rules/forma.h"
#include "rules/ordina.h"
#include "state/stato.h"
#include "support/foglio_classifica.h"

namespace {

using prova::chiusura_classifica;
using prova::testata_classifica;

const char* const nomi[] = {"Aurora", "Borgo San Giovanni", "Castello", "Dinamo"};

void incontro(int g, int m, int casa, int ospite, const char* risultato)
{
    std::strcpy(matrice[g][m][0], nomi[casa]);
    std::strcpy(matrice[g][m][1], nomi[ospite]);
    std::strcpy(risultati[g][m], risultato);
}

struct Riga {
    const char* nome;
    int v[22];  // punti; G V N P F S totali, in casa, fuori; media inglese
};

void metti_record(int i, const Riga& r)
{
    std::strcpy(record[i].nome, r.nome);
    int16_t* campi[] = {
        &record[i].punti,       &record[i].giocate,         &record[i].vinte,        &record[i].pareggiate,
        &record[i].perse,       &record[i].gol_fatti,       &record[i].gol_subiti,   &record[i].giocate_casa,
        &record[i].vinte_casa,  &record[i].pareggiate_casa, &record[i].perse_casa,   &record[i].fatti_casa,
        &record[i].subiti_casa, &record[i].giocate_fuori,   &record[i].vinte_fuori,  &record[i].pareggiate_fuori,
        &record[i].perse_fuori, &record[i].fatti_fuori,     &record[i].subiti_fuori, &record[i].media_inglese};
    for (int k = 0; k < 20; k++)
        *campi[k] = static_cast<int16_t>(r.v[k]);
}

// Four teams, the whole calendar, round 1 played, round 2 half played, a
// postponed match in round 3; the records as the standings left them.
void campionato()
{
    azzera_memoria_programma();
    iniz();
    for (int i = 0; i < 4; i++)
        std::strcpy(squadre[i], nomi[i]);
    incontro(0, 0, 0, 1, "2-1");
    incontro(0, 1, 2, 3, "0-0");
    incontro(1, 0, 3, 0, "1-3");
    incontro(1, 1, 1, 2, "V");
    incontro(2, 0, 0, 2, "Pos.");
    incontro(2, 1, 3, 1, "V");
    compila_ritorno(4);
    std::strcpy(file, "prova");
    // Points of 100 widen their column; a zero English average prints as +0.
    metti_record(0, {"Aurora", {100, 2, 2, 0, 0, 5, 2, 1, 1, 0, 0, 2, 1, 1, 1, 0, 0, 3, 1, 1}});
    metti_record(1, {"Castello", {1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2}});
    metti_record(2, {"Dinamo", {1, 2, 0, 1, 1, 1, 3, 2, 0, 1, 1, 1, 3, 0, 0, 0, 0, 0, 0, -5}});
    metti_record(3, {"Borgo San Giovanni", {0, 1, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 2, 0}});
}

// The printer's bytes while f runs, as UTF-8 so that failures read plainly.
std::string stampato(const std::function<void()>& f)
{
    auto h = headless::run_script("", [&] {
        f();
        return 0;
    });
    return plat::cp437_to_utf8(h->capture_printer().bytes());
}

const std::string intestazione = std::string(26, ' ') + "*** LIGAR V 4.3 ***" + std::string(34, ' ') + "\n\r\n\r";

TEST(Rapporti, TeamListWithWholeNamesInTheTablesOrder)
{
    campionato();
    // The team list follows squadre, which the standings reorder.
    std::strcpy(squadre[0], "Dinamo");
    std::strcpy(squadre[3], "Aurora");
    EXPECT_EQ(
        stampato([] { stampa_squadre(4); }),
        intestazione + "\n\rSquadre partecipanti :\r\n\n\rDinamo\n\rBorgo San Giovanni\n\rCastello\n\rAurora\n\r");
}

TEST(Rapporti, WholeCalendarUpToTheSixthMatchday)
{
    campionato();
    std::string atteso = intestazione +
                         "\n\r1° Giornata\n\r"
                         "\n\rAurora- Borgo San Giovanni 2-1"
                         "\n\rCastello- Dinamo 0-0"
                         "\n\r"
                         "\n\r2° Giornata\n\r"
                         "\n\rDinamo- Aurora 1-3"
                         "\n\rBorgo San Giovanni- Castello "
                         "\n\r"
                         "\n\r3° Giornata\n\r"
                         "\n\rAurora- Castello Pos."
                         "\n\rDinamo- Borgo San Giovanni "
                         "\n\r"
                         "\n\r4° Giornata\n\r"
                         "\n\rBorgo San Giovanni- Aurora "
                         "\n\rDinamo- Castello "
                         "\n\r"
                         "\n\r5° Giornata\n\r"
                         "\n\rAurora- Dinamo "
                         "\n\rCastello- Borgo San Giovanni "
                         "\n\r"
                         "\n\r6° Giornata\n\r"
                         "\n\rCastello- Aurora "
                         "\n\rBorgo San Giovanni- Dinamo "
                         "\n\r";
    // ngiornate is R once the calendar is complete; a stale round past R
    // (left by a bigger championship) is never printed.
    std::strcpy(matrice[6][0][0], "Vecchia");
    EXPECT_EQ(stampato([] { stampa_campionato(4, 6); }), atteso);
}

TEST(Rapporti, ACalendarStillBeingEntered)
{
    campionato();
    // Only round 1 entered so far (ngiornate 0), or rounds 1 and 3 with a
    // gap: the rounds up to the counter that are defined.
    matrice[1][0][0][0] = '\0';
    std::string r1 = "\n\r1° Giornata\n\r\n\rAurora- Borgo San Giovanni 2-1\n\rCastello- Dinamo 0-0\n\r";
    std::string r3 = "\n\r3° Giornata\n\r\n\rAurora- Castello Pos.\n\rDinamo- Borgo San Giovanni \n\r";
    EXPECT_EQ(stampato([] { stampa_campionato(4, 0); }), intestazione + r1);
    EXPECT_EQ(stampato([] { stampa_campionato(4, 2); }), intestazione + r1 + r3);
}

TEST(Rapporti, SingleMatchday)
{
    campionato();
    EXPECT_EQ(stampato([] { stampa_giornata(4, 2); }),
              intestazione + "2° Giornata\n\r\n\rDinamo-Aurora 1-3\n\rBorgo San Giovanni-Castello \n\r");
    // A round not yet entered prints empty lines, whatever its away fields
    // and result slots still hold.
    matrice[4][0][0][0] = '\0';
    matrice[4][1][0][0] = '\0';
    std::strcpy(risultati[4][1], "1-1");
    EXPECT_EQ(stampato([] { stampa_giornata(4, 5); }), intestazione + "5° Giornata\n\r\n\r- \n\r- \n\r");
}

TEST(Rapporti, StandingsAsTheRecordsLeaveThem)
{
    campionato();
    std::string atteso = intestazione + "\n\rCampionato di calcio : prova \n\r\n\r" +
                         "Classifica alla 3° giornata\n\r" + testata_classifica +
                         "║Aurora      100│2 │ 2│  0│  0│ 5│ 2│1 │ 1│  0│  0│ 2│ 1│1 │ 1│  0│  0│ 3│ 1│ +1║\n\r"
                         "║Castello     1│1 │ 0│  1│  0│ 0│ 0│1 │ 0│  1│  0│ 0│ 0│0 │ 0│  0│  0│ 0│ 0│ -2║\n\r"
                         "║Dinamo       1│2 │ 0│  1│  1│ 1│ 3│2 │ 0│  1│  1│ 1│ 3│0 │ 0│  0│  0│ 0│ 0│ -5║\n\r"
                         "║Borgo San G  0│1 │ 0│  0│  1│ 1│ 2│0 │ 0│  0│  0│ 0│ 0│1 │ 0│  0│  1│ 1│ 2│ +0║\n\r" +
                         chiusura_classifica;
    std::string fatto = stampato([] { stampa_classifica(4, file); });
    EXPECT_EQ(fatto, atteso);
    EXPECT_STREQ(record[3].nome, "Borgo San Giovanni");
}

// The names of the rows of the printed standings, top to bottom.
std::vector<std::string> righe_stampate()
{
    std::string b = stampato([] { stampa_classifica(4, file); });
    std::vector<std::string> v;
    for (size_t a = 0; (a = b.find("\n\r║", a)) != std::string::npos;) {
        a += std::string("\n\r║").size();
        std::string nome = b.substr(a, b.find_first_of("0123456789 ", a) - a);
        if (nome != "" && nome != "SQUADRE")
            v.push_back(nome);
    }
    return v;
}

// Records changed since the last standings display (results, a penalty, a
// load) are printed in the order of the criterion last chosen, applied to
// them as they are now; the order kept in memory does not change.
TEST(Rapporti, StandingsInTheOrderOfTheLastCriterion)
{
    struct Caso {
        const char* che_cosa;
        int criterio;
        std::vector<std::string> righe;
    } const casi[] = {
        {"none chosen: points alone, level teams as they stand", 0, {"Borgo", "Aurora", "Castello", "Dinamo"}},
        {"the chart: points, then the English average", ORDINE_GRAFICO, {"Borgo", "Castello", "Aurora", "Dinamo"}},
        {"table 1: as the chart", '1', {"Borgo", "Castello", "Aurora", "Dinamo"}},
        {"goals scored, then points as the table leaves them", '2', {"Borgo", "Aurora", "Castello", "Dinamo"}},
        {"goals conceded, then points", '3', {"Borgo", "Castello", "Aurora", "Dinamo"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.che_cosa);
        campionato();
        //                nome   pt  G  V  N  P  F  S ...                                   M/I
        metti_record(0, {"Aurora", {4, 3, 1, 1, 1, 6, 3, 1, 1, 0, 0, 3, 1, 2, 0, 1, 1, 3, 2, -3}});
        metti_record(1, {"Castello", {4, 3, 1, 1, 1, 2, 5, 2, 0, 1, 1, 1, 3, 1, 1, 0, 0, 1, 2, -1}});
        metti_record(2, {"Dinamo", {1, 3, 0, 1, 2, 1, 4, 1, 0, 1, 0, 1, 1, 2, 0, 0, 2, 0, 3, -7}});
        metti_record(3, {"Borgo", {7, 3, 2, 1, 0, 3, 1, 2, 1, 1, 0, 2, 1, 1, 1, 0, 0, 1, 0, -2}});
        criterio_classifica = c.criterio;
        EXPECT_EQ(righe_stampate(), c.righe);
        const char* prima[] = {"Aurora", "Castello", "Dinamo", "Borgo"};
        for (int i = 0; i < 4; i++)
            EXPECT_STREQ(record[i].nome, prima[i]);
    }
}

// Values within their widths keep every separator of a line under the
// heading's; only a wider value shifts the rest of its own line.
TEST(Rapporti, StandingsColumnsUnderTheirHeadings)
{
    campionato();
    std::string fatto = stampato([] { stampa_classifica(4, file); });
    auto separatori = [](const std::u32string& riga) {
        std::vector<size_t> v;
        for (size_t i = 0; i < riga.size(); i++)
            if (riga[i] == U'│' || riga[i] == U'║' || riga[i] == U'╤' || riga[i] == U'╔' || riga[i] == U'╗' ||
                riga[i] == U'╚' || riga[i] == U'╝')
                v.push_back(i);
        return v;
    };
    auto u32 = [](const std::string& s) {
        std::u32string r;
        for (size_t i = 0; i < s.size();) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t cp = n == 1 ? c : c & (0x7F >> n);
            for (int k = 1; k < n; k++)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
            r.push_back(cp);
            i += static_cast<size_t>(n);
        }
        return r;
    };
    std::vector<std::u32string> righe;
    std::u32string tutto = u32(fatto);
    for (size_t a = 0, b; (b = tutto.find(U"\n\r", a)) != std::u32string::npos; a = b + 2)
        righe.push_back(tutto.substr(a, b - a));
    size_t testa = 0;
    while (testa < righe.size() && righe[testa].rfind(U"╔", 0) != 0)
        testa++;
    ASSERT_LT(testa + 7, righe.size());
    auto colonne = separatori(righe[testa]);
    ASSERT_EQ(colonne.size(), 6u);
    for (size_t k = testa; k < testa + 8; k++) {
        SCOPED_TRACE(k - testa);
        if (k == testa + 4) {
            // Aurora's 100 points push the rest of its line one place right.
            EXPECT_EQ(righe[k].size(), 81u);
            continue;
        }
        EXPECT_EQ(righe[k].size(), 80u);
        auto qui = separatori(righe[k]);
        EXPECT_TRUE(std::includes(qui.begin(), qui.end(), colonne.begin(), colonne.end()));
    }
}

TEST(Rapporti, ClosingLineAndCodePage437Bytes)
{
    campionato();
    auto h = headless::run_script("", [] {
        stampa_classifica(4, file);
        stampa_congedo();
        return 0;
    });
    const std::string& b = h->capture_printer().bytes();
    // The printer gets the old code page, not UTF-8: "°" and the frame are single bytes.
    EXPECT_NE(b.find("Classifica alla 3\xF8 giornata\n\r"), std::string::npos);
    EXPECT_EQ(b.find("\xC2\xB0"), std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(b[b.find("\n\r\xC9") + 2]), 0xC9u);
    std::string coda = "\xBC\r\n\n\rStampato con LIGAR V 4.3\n\r\f";
    EXPECT_EQ(b.substr(b.size() - coda.size()), coda);
    EXPECT_EQ(stampato(stampa_congedo), "\n\rStampato con LIGAR V 4.3\n\r\f");
}

}  // namespace
