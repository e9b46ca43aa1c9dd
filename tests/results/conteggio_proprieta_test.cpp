// Long random lives of a championship: scores, markers, corrections and
// penalties in any order, the way the screens call the accounting. After each
// life the records must be exactly what the entries say.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <random>
#include <string>

#include "results/conteggio.h"
#include "state/stato.h"
#include "results/campionato_prova.h"

namespace {

// A seeded random life rewrites entries through registra, which keeps the global record table up
// to date by adding and taking out single results, while penalties go straight into punti and into
// a local array. Afterwards controlla_invarianti checks the sums inside each record, and ricalcola
// builds a second table from the entries and penalties alone, to be compared byte by byte. All of
// this works on the global tables, so prepara_campionato has to run before the first step of a
// life.
const char* const marcatori[] = {MARCA_NV, MARCA_ANT, MARCA_POS};

struct Vita {
    int n, pv;
    // The seed fixes the generator's sequence, so a failing life can be run again; adding or
    // reordering a draw changes every step after it.
    unsigned seme;
    int passi;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Vita;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const Vita& v, std::ostream* os)
{
    *os << v.n << " teams, " << v.pv << " points a win, seed " << v.seme << ", " << v.passi << " steps";
}

// The screens' own order: an old score comes out before the new value goes in.
void registra(int g, int m, int n, int pv, bool punteggio, int h, int a, const char* marca)
{
    char* entry = risultati[g][m];
    int casa = trova_squadra(matrice[g][m][0], n);
    int ospite = trova_squadra(matrice[g][m][1], n);
    // A marker or an empty entry was never counted, so only a score is taken out. Turning 2-1 into
    // 0-0 first removes 2-1, then adds 0-0; without the removal the match would count twice.
    if (risultato_punteggio(entry)) {
        int vh, va;
        leggi_risultato(entry, &vh, &va);
        storna_risultato(casa, ospite, vh, va, pv);
    }
    if (punteggio) {
        conta_risultato(casa, ospite, h, a, pv);
        scrivi_risultato(entry, h, a);
    } else {
        std::strcpy(entry, marca);
    }
}

// The records recomputed from nothing but the entries, with the rules spelt
// out once more here, independently of the accounting under test.
void ricalcola(int n, int pv, RecordSquadra* atteso, const int* penalita)
{
    // Clears the unused rows and the bytes behind each name too, because the final comparison
    // looks at raw bytes.
    std::memset(atteso, 0, sizeof(RecordSquadra) * RIGHE_SQUADRE);
    int r = giornate_totali(n);
    for (int g = 0; g < r; g++) {
        for (int m = 0; m < n / 2; m++) {
            int h, a;
            char resto;
            // The extra %c catches trailing characters: "2-1" converts two items and counts,
            // "2-1x" converts three and a marker such as "N.V." none, so both are skipped.
            if (std::sscanf(risultati[g][m], "%d-%d%c", &h, &a, &resto) != 2)
                continue;
            int ic = -1, io = -1;
            for (int k = 0; k < n; k++) {
                if (!std::strcmp(squadre[k], matrice[g][m][0]))
                    ic = k;
                if (!std::strcmp(squadre[k], matrice[g][m][1]))
                    io = k;
            }
            RecordSquadra& c = atteso[ic];
            RecordSquadra& o = atteso[io];
            // With pv 3, a 2-1 gives 3 and 0, a 1-1 gives 1 and 1.
            int pc = h > a ? pv : h == a ? 1 : 0;
            int po = h < a ? pv : h == a ? 1 : 0;
            c.punti += pc;
            c.punti_casa += pc;
            c.vinte += h > a;
            c.vinte_casa += h > a;
            c.pareggiate += h == a;
            c.pareggiate_casa += h == a;
            c.perse += h < a;
            c.perse_casa += h < a;
            c.giocate++;
            c.giocate_casa++;
            c.gol_fatti += h;
            c.fatti_casa += h;
            c.gol_subiti += a;
            c.subiti_casa += a;
            o.punti += po;
            o.punti_fuori += po;
            o.vinte += h < a;
            o.vinte_fuori += h < a;
            o.pareggiate += h == a;
            o.pareggiate_fuori += h == a;
            o.perse += h > a;
            o.perse_fuori += h > a;
            o.giocate++;
            o.giocate_fuori++;
            o.gol_fatti += a;
            o.fatti_fuori += a;
            o.gol_subiti += h;
            o.subiti_fuori += h;
        }
    }
    for (int k = 0; k < n; k++) {
        RecordSquadra& t = atteso[k];
        std::strcpy(t.nome, squadre[k]);
        // Uses the home and away points, which penalties never touch. With pv 3, a home win and an
        // away draw give 3 - 3 + 1 - 1 = 0, while a home draw alone gives -2.
        t.media_inglese = static_cast<int16_t>(t.punti_casa - pv * t.giocate_casa + t.punti_fuori - t.giocate_fuori);
        t.punti = static_cast<int16_t>(t.punti - penalita[k]);
    }
}

void controlla_invarianti(int n, int pv, const int* penalita)
{
    for (int k = 0; k < n; k++) {
        const RecordSquadra& t = record[k];
        SCOPED_TRACE(t.nome);
        EXPECT_EQ(t.giocate, t.giocate_casa + t.giocate_fuori);
        EXPECT_EQ(t.giocate, t.vinte + t.pareggiate + t.perse);
        EXPECT_EQ(t.vinte, t.vinte_casa + t.vinte_fuori);
        EXPECT_EQ(t.pareggiate, t.pareggiate_casa + t.pareggiate_fuori);
        EXPECT_EQ(t.perse, t.perse_casa + t.perse_fuori);
        EXPECT_EQ(t.gol_fatti, t.fatti_casa + t.fatti_fuori);
        EXPECT_EQ(t.gol_subiti, t.subiti_casa + t.subiti_fuori);
        EXPECT_EQ(t.punti, t.punti_casa + t.punti_fuori - penalita[k]);
        EXPECT_EQ(t.media_inglese, t.punti_casa - pv * t.giocate_casa + t.punti_fuori - t.giocate_fuori);
        // The life highlights no team, so the accounting must leave this flag alone.
        EXPECT_EQ(t.evidenza, 0);
    }
}

class VitaCampionato : public testing::TestWithParam<Vita> {};

TEST_P(VitaCampionato, RecordsEqualARecountOfTheEntries)
{
    const Vita v = GetParam();
    int r = prova::prepara_campionato(v.n);
    std::mt19937 gen(v.seme);
    auto caso = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int penalita[RIGHE_SQUADRE] = {};
    int punteggi = 0, correzioni = 0;

    for (int passo = 0; passo < v.passi; passo++) {
        int g = caso(0, r - 1), m = caso(0, v.n / 2 - 1);
        // Of twenty equally likely values, 0 is a penalty, 1 to 4 a marker and 5 to 19 a score.
        int scelta = caso(0, 19);
        if (scelta == 0) {
            // a deduction lowers the total and nothing else
            int k = caso(0, v.n - 1), p = caso(0, 20);
            record[k].punti = static_cast<int16_t>(record[k].punti - p);
            penalita[k] += p;
            continue;
        }
        // Read before registra overwrites the entry; replacing a marker counts as a correction
        // too.
        bool correzione = !risultato_vuoto(risultati[g][m]);
        bool punteggio = scelta > 4;
        // small scores mostly, now and then the widest ones the field takes
        int h = caso(0, 9) ? caso(0, 5) : caso(0, 99);
        int a = caso(0, 9) ? caso(0, 5) : caso(0, 99);
        registra(g, m, v.n, v.pv, punteggio, h, a, marcatori[caso(0, 2)]);
        punteggi += punteggio;
        correzioni += correzione;
    }
    // About three steps in four are scores, so half is a wide margin.
    ASSERT_GT(punteggi, v.passi / 2);
    ASSERT_GT(correzioni, v.passi / 4);  // the life must have revisited its entries a lot

    controlla_invarianti(v.n, v.pv, penalita);
    RecordSquadra atteso[RIGHE_SQUADRE];
    ricalcola(v.n, v.pv, atteso, penalita);
    // Goes past the last team, so a stray write into an unused row shows up as well.
    for (int k = 0; k < RIGHE_SQUADRE; k++)
        EXPECT_EQ(std::memcmp(&record[k], &atteso[k], DIM_RECORD), 0) << "team " << k << " " << record[k].nome;

    // Every entry still spells one of the encodings.
    for (int g = 0; g < r; g++)
        for (int m = 0; m < v.n / 2; m++)
            EXPECT_TRUE(risultato_valido(risultati[g][m])) << risultati[g][m];
}

INSTANTIATE_TEST_SUITE_P(Vite, VitaCampionato,
                         testing::Values(Vita{20, 3, 1, 20000}, Vita{20, 2, 2, 20000}, Vita{19, 15, 3, 20000},
                                         Vita{7, 3, 4, 5000}, Vita{2, 2, 5, 2000}, Vita{3, 9, 6, 2000}),
                         [](const testing::TestParamInfo<Vita>& i) {
                             // Test names must be unique, so two lives with the same n and pv
                             // would clash even with different seeds.
                             return "squadre" + std::to_string(i.param.n) + "_pv" + std::to_string(i.param.pv);
                         });

}  // namespace
