// Long random lives of a championship: scores, markers, corrections and
// penalties in any order, typed into the results screens themselves ("2"
// early matches, "3" make-up matches, "4" corrections, "5" penalties). After
// each life the entries must be what was typed and the records exactly what
// the entries say.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "results/risultati.h"
#include "rules/conteggio.h"
#include "state/stato.h"
#include "support/campionato_prova.h"
#include "support/sul_menu.h"

namespace {

const char* const marcatori[] = {MARCA_NV, MARCA_ANT, MARCA_POS};

struct Vita {
    int n, pv;
    unsigned seme;
    int passi;
};

void PrintTo(const Vita& v, std::ostream* os)
{
    *os << v.n << " teams, " << v.pv << " points a win, seed " << v.seme << ", " << v.passi << " steps";
}

// The keys that put a value into the score field of a screen, and the entry
// it must leave.
struct Valore {
    std::string tasti, voce;
};

Valore valore(bool punteggio, int h, int a, const char* marca)
{
    if (punteggio)
        return {prova::punteggio(h, a), std::to_string(h) + "-" + std::to_string(a)};
    char tasto = !std::strcmp(marca, MARCA_NV) ? 'n' : !std::strcmp(marca, MARCA_ANT) ? 'a' : 'p';
    return {std::string("key ") + tasto + "\n", marca};
}

bool da_recuperare(const std::string& voce) { return voce[0] == 'N' || voce[0] == 'P'; }

// One step of the life as the results menu takes it, from the menu and back
// to it, on the entries as the test knows them (voci, which it updates). A
// new match goes in through "2) Anticipi", a void or postponed one half of
// the time through "3) Recuperi", any other through "4) Mod.Risultati".
std::string passo(std::vector<std::vector<std::string>>& voci, int g, int m, int incontri, const Valore& v,
                  bool recupero)
{
    std::string s;
    std::string giornata = "type " + std::to_string(g + 1) + "\nkey Enter\n";
    std::string& voce = voci[static_cast<size_t>(g)][static_cast<size_t>(m)];
    bool vuota = voce[0] == 'V';
    if (vuota || (recupero && da_recuperare(voce))) {
        // The screen offers the round's candidates in order: "n" to each
        // before this one, "s" to it, then "n" to whatever it offers after.
        auto candidata = [&](int k) {
            const std::string& e = voci[static_cast<size_t>(g)][static_cast<size_t>(k)];
            return vuota ? e[0] == 'V' : da_recuperare(e);
        };
        s += std::string(vuota ? "key 2\n" : "key 3\n") + giornata;
        for (int k = 0; k < m; k++)
            if (candidata(k))
                s += "key n\n";
        s += "key s\n" + v.tasti + "key s\n";
        voce = v.voce;
        // A make-up match that closes the round ends the screen; any other
        // is offered again while it is still to be made up.
        if (!vuota && m == incontri - 1)
            return s;
        for (int k = m; k < incontri; k++)
            if (candidata(k))
                s += "key n\n";
        return s;
    }
    s += "key 4\n" + giornata + "type " + std::to_string(m + 1) + "\nkey Enter\nkey s\n" + v.tasti + "key s\n";
    voce = v.voce;
    return s;
}

// The records recomputed from nothing but the entries, with the rules spelt
// out once more here, independently of the accounting under test.
void ricalcola(int n, int pv, RecordSquadra* atteso, const int* penalita)
{
    std::memset(atteso, 0, sizeof(RecordSquadra) * RIGHE_SQUADRE);
    int r = giornate_totali(n);
    for (int g = 0; g < r; g++) {
        for (int m = 0; m < n / 2; m++) {
            int h, a;
            char resto;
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
        EXPECT_EQ(t.evidenza, 0);
    }
}

class VitaCampionato : public testing::TestWithParam<Vita> {};

TEST_P(VitaCampionato, RecordsEqualARecountOfTheEntries)
{
    const Vita v = GetParam();
    int r = prova::prepara_campionato(v.n);
    int incontri = v.n / 2;
    std::mt19937 gen(v.seme);
    auto caso = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    std::vector<std::vector<std::string>> voci(static_cast<size_t>(r),
                                               std::vector<std::string>(static_cast<size_t>(incontri), "V"));
    int penalita[RIGHE_SQUADRE] = {};
    int punteggi = 0, correzioni = 0;

    std::string script;
    for (int passo_vita = 0; passo_vita < v.passi; passo_vita++) {
        int g = caso(0, r - 1), m = caso(0, incontri - 1);
        int scelta = caso(0, 19);
        if (scelta == 0) {
            // a deduction lowers the total and nothing else
            int k = caso(0, v.n - 1), p = caso(0, 20);
            script += "key 5\ntype " + std::to_string(k + 1) + "\nkey Enter\ntype " + std::to_string(p) +
                      "\nkey Enter\nkey n\n";
            penalita[k] += p;
            continue;
        }
        bool correzione = voci[static_cast<size_t>(g)][static_cast<size_t>(m)][0] != 'V';
        bool punteggio = scelta > 4;
        // small scores mostly, now and then the widest ones the field takes
        int h = caso(0, 9) ? caso(0, 5) : caso(0, 99);
        int a = caso(0, 9) ? caso(0, 5) : caso(0, 99);
        Valore val = valore(punteggio, h, a, marcatori[caso(0, 2)]);
        script += passo(voci, g, m, incontri, val, caso(0, 1) == 0);
        punteggi += punteggio;
        correzioni += correzione;
    }
    ASSERT_GT(punteggi, v.passi / 2);
    ASSERT_GT(correzioni, v.passi / 4);  // the life must have revisited its entries a lot

    script += "key Esc\n";
    std::vector<headless::ScriptEvent> eventi;
    std::string errore;
    ASSERT_TRUE(headless::parse_script(script, eventi, errore)) << errore;
    auto host = prova::sul_menu(script, [&] { return ins_risultati(v.n, r, v.pv); });
    // Every key was taken where the test meant it: the menu's Esc came last.
    ASSERT_EQ(host->end(), headless::RunEnd::Returned) << host->idle_reason();
    EXPECT_EQ(host->events_delivered(), eventi.size());

    // An entry never filled is empty by its first byte alone; what follows
    // it is what an earlier life left there.
    for (int g = 0; g < r; g++) {
        for (int m = 0; m < incontri; m++) {
            SCOPED_TRACE("round " + std::to_string(g + 1) + " match " + std::to_string(m + 1));
            const std::string& voce = voci[static_cast<size_t>(g)][static_cast<size_t>(m)];
            if (voce == "V")
                ASSERT_TRUE(risultato_vuoto(risultati[g][m])) << risultati[g][m];
            else
                ASSERT_STREQ(risultati[g][m], voce.c_str());
        }
    }

    controlla_invarianti(v.n, v.pv, penalita);
    RecordSquadra atteso[RIGHE_SQUADRE];
    ricalcola(v.n, v.pv, atteso, penalita);
    // The name as a string and the 23 counters: the bytes behind a name's
    // terminator are whatever earlier championships of the run left there.
    for (int k = 0; k < RIGHE_SQUADRE; k++) {
        SCOPED_TRACE("team " + std::to_string(k) + " " + record[k].nome);
        EXPECT_STREQ(record[k].nome, atteso[k].nome);
        for (int c = 0; c < CONTATORI_RECORD; c++)
            EXPECT_EQ(leggi_contatore(record[k], c), leggi_contatore(atteso[k], c)) << "counter " << c;
    }

    // Every entry still spells one of the encodings.
    for (int g = 0; g < r; g++)
        for (int m = 0; m < incontri; m++)
            EXPECT_TRUE(risultato_valido(risultati[g][m])) << risultati[g][m];
}

INSTANTIATE_TEST_SUITE_P(Vite, VitaCampionato,
                         testing::Values(Vita{20, 3, 1, 1500}, Vita{20, 2, 2, 1500}, Vita{19, 15, 3, 1500},
                                         Vita{7, 3, 4, 1000}, Vita{2, 2, 5, 400}, Vita{3, 9, 6, 400}),
                         [](const testing::TestParamInfo<Vita>& i) {
                             return "squadre" + std::to_string(i.param.n) + "_pv" + std::to_string(i.param.pv);
                         });

}  // namespace
