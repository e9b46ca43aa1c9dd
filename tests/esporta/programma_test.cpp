// What ligar-esporta publishes against what the program itself draws: the
// sample championship and one made and played through the program's screens
// (early, postponed, void and made-up matches, a penalty, names that CSV and
// HTML must quote), loaded through "Files" and shown under every criterion
// and as the chart; the command run as a user runs it on the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/ligar_esporta.h"
#include "support/programma.h"
#include "support/torneo.h"

namespace {

namespace fs = std::filesystem;

const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";

headless::Options opzioni()
{
    headless::Options o;
    if (const char* d = std::getenv("LIGAR_SHOTS_DIR"))
        o.shots_dir = d;
    return o;
}

// ---- what the program draws ----

// The last text drawn at (x, y) before the shot, in the colour of a
// shadowed text when it is one.
const headless::TextEvent* scritto_a(const headless::HeadlessHost& h, int x, int y, uint64_t prima)
{
    const headless::TextEvent* r = nullptr;
    for (const auto& e : h.texts())
        if (e.x == x && e.y == y && e.t < prima)
            r = &e;
    return r;
}

const int colonne_x[] = {130, 155, 177, 202, 225, 250, 275, 300, 323, 346,
                         371, 394, 418, 445, 466, 491, 515, 538, 561, 590};

struct Disegnata {
    std::vector<std::vector<std::string>> righe;  // name, then the values left to right
    std::string giornata;                         // the "Classifica alla" line
};

// The program loads the only championship of the folder and shows its
// standings under a criterion, as a user does from a fresh start.
Disegnata classifica_del_programma(int n, char criterio)
{
    std::string s = "key f\nkey 1\nkey Enter\nkey C\nkey 2\nkey ";
    s += criterio;
    s += "\nshot tabella\nkey x\n" + ESCI;
    auto h = prova::esegui(s, opzioni());
    EXPECT_EQ(h->exit_code(), 0);
    uint64_t t = h->shot("tabella") ? h->shot("tabella")->t : 0;
    Disegnata d;
    for (int i = 0; i < n; i++) {
        std::vector<std::string> riga;
        if (criterio == '0') {
            bool destra = i >= n / 2;
            int y = 50 + 33 * (destra ? i - n / 2 : i);
            const auto* nome = scritto_a(*h, destra ? 340 : 2, y, t);
            const auto* punti = scritto_a(*h, destra ? 596 : 250, y, t);
            riga = {nome ? nome->utf8 : "?", punti ? punti->utf8 : "?"};
        } else {
            const auto* nome = scritto_a(*h, 20, 50 + 15 * i, t);
            riga.push_back(nome ? nome->utf8 : "?");
            for (int x : colonne_x) {
                const auto* v = scritto_a(*h, x, 50 + 15 * i, t);
                riga.push_back(v ? v->utf8 : "?");
            }
        }
        d.righe.push_back(riga);
    }
    const auto* g = scritto_a(*h, criterio == '0' ? 100 : 210, 430, t);
    d.giornata = g ? g->utf8 : "?";
    return d;
}

// The chart's labels, "name points", left to right.
std::vector<std::string> grafico_del_programma()
{
    auto h = prova::esegui("key f\nkey 1\nkey Enter\nkey C\nkey 1\nshot grafico\nkey x\n" + ESCI, opzioni());
    std::map<int, std::string> per_x;
    for (const auto& e : h->texts())
        if (e.dir != 0 && e.t < h->shot("grafico")->t)
            per_x[e.x] = e.utf8;
    std::vector<std::string> v;
    for (const auto& [x, testo] : per_x)
        v.push_back(testo);
    return v;
}

// ---- what the command publishes ----

prova::Tabella csv(const std::vector<std::string>& argomenti)
{
    prova::Esito e = prova::esporta(argomenti);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(e.errori, "");
    prova::Tabella t = prova::leggi_csv(e.uscita);
    EXPECT_FALSE(t.empty());
    return t;
}

std::map<std::string, std::string> campionato(const std::vector<std::string>& altri = {})
{
    std::vector<std::string> a = {"torneo", "-f", "csv", "-t", "campionato"};
    a.insert(a.end(), altri.begin(), altri.end());
    std::map<std::string, std::string> voci;
    prova::Tabella t = csv(a);
    for (size_t i = 1; i < t.size(); i++)
        voci[t[i].at(0)] = t[i].at(1);
    return voci;
}

// The exported rows cut as the program shows them: the name to 12
// characters in the table (the two-column list shows it whole), the points
// only for "0".
std::vector<std::vector<std::string>> come_il_programma(const prova::Tabella& t, char criterio)
{
    std::vector<std::vector<std::string>> v;
    for (size_t i = 1; i < t.size(); i++) {
        const auto& r = t[i];
        if (criterio == '0') {
            v.push_back({r.at(1), r.at(2)});
        } else {
            std::vector<std::string> riga = {r.at(1).substr(0, 12)};
            riga.insert(riga.end(), r.begin() + 2, r.begin() + 22);
            v.push_back(riga);
        }
    }
    return v;
}

// The standings recounted here from the exported calendar: every score
// accounted with the points for a win, the penalties taken from the points.
void ricontati_dal_calendario(const prova::Tabella& classifica, const prova::Tabella& calendario, int pv)
{
    std::map<std::string, std::vector<int>> t;  // the 19 columns of the table after the points
    std::map<std::string, int> punti, casa, fuori;
    for (size_t i = 1; i < classifica.size(); i++)
        t[classifica[i][1]] = std::vector<int>(19, 0);
    for (size_t i = 1; i < calendario.size(); i++) {
        const auto& r = calendario[i];
        if (r.at(5) != "punteggio")
            continue;
        int h = std::stoi(r.at(4)), a = std::stoi(r.at(4).substr(r.at(4).find('-') + 1));
        for (int lato = 0; lato < 2; lato++) {
            auto& v = t.at(r.at(2 + lato));
            int f = lato ? a : h, s = lato ? h : a;
            int esito = f > s ? 1 : f == s ? 2 : 3;  // won, drawn, lost: columns 1, 2, 3 of each group
            int p = f > s ? pv : f == s ? 1 : 0;
            int gruppo = lato ? 12 : 6;
            v[0]++;
            v[static_cast<size_t>(esito)]++;
            v[4] += f;
            v[5] += s;
            v[static_cast<size_t>(gruppo)]++;
            v[static_cast<size_t>(gruppo + esito)]++;
            v[static_cast<size_t>(gruppo + 4)] += f;
            v[static_cast<size_t>(gruppo + 5)] += s;
            punti[r.at(2 + lato)] += p;
            (lato ? fuori : casa)[r.at(2 + lato)] += p - (lato ? 1 : pv);
        }
    }
    for (size_t i = 1; i < classifica.size(); i++) {
        const auto& r = classifica[i];
        const std::string& nome = r[1];
        EXPECT_EQ(std::stoi(r[2]), punti[nome] - std::stoi(r[22])) << nome << ": points";
        for (size_t c = 0; c < 18; c++)
            EXPECT_EQ(std::stoi(r[3 + c]), t[nome][c]) << nome << ": column " << 3 + c;
        EXPECT_EQ(std::stoi(r[21]), casa[nome] + fuori[nome]) << nome << ": English average";
    }
}

// Under every criterion, as stored and recounted as of the last matchday with
// a score, the exported standings are the program's.
void come_disegna_il_programma(int n)
{
    std::map<std::string, std::string> voci = campionato();
    int ultima = std::stoi(voci.at("giornate_con_risultati"));
    for (char c = '0'; c <= '7'; c++) {
        SCOPED_TRACE(std::string("criterion ") + c);
        Disegnata d = classifica_del_programma(n, c);
        std::string criterio(1, c);
        prova::Tabella come_tenuta = csv({"torneo", "-f", "csv", "-c", criterio});
        EXPECT_EQ(come_il_programma(come_tenuta, c), d.righe);
        EXPECT_EQ(" Classifica alla " + voci.at("giornata_classifica") + "° giornata ", d.giornata);
        prova::Tabella ricontata = csv({"torneo", "-f", "csv", "-c", criterio, "-g", std::to_string(ultima)});
        EXPECT_EQ(come_il_programma(ricontata, c), d.righe) << "recounted as of matchday " << ultima;
    }
    ricontati_dal_calendario(csv({"torneo", "-f", "csv"}), csv({"torneo", "-f", "csv", "-t", "calendario"}),
                             std::stoi(voci.at("punti_vittoria")));
}

// The chart's labels in the page, "name points", in their order.
std::vector<std::string> grafico_della_pagina(const std::string& pagina)
{
    std::vector<std::string> v;
    size_t p = pagina.find("<figure class=\"grafico\"");
    const std::string etichetta = "<span class=\"etichetta\">", valore = "<span class=\"valore\">";
    while ((p = pagina.find(etichetta, p)) != std::string::npos) {
        size_t inizio = p + etichetta.size(), fine = pagina.find("</span>", inizio);
        size_t q = pagina.find(valore, fine) + valore.size();
        v.push_back(prova::decodifica_html(pagina.substr(inizio, fine - inizio)) + " " +
                    pagina.substr(q, pagina.find("</span>", q) - q));
        p = q;
    }
    return v;
}

// ---- the sample championship ----

TEST(EsportaProgramma, TheSampleStandingsAreTheProgramsUnderEveryCriterion)
{
    prova::CartellaTemporanea c;
    for (const char* e : {".rsl", ".cal", ".rec"})
        fs::copy_file(std::string(LIGAR_SOURCE_DIR) + "/data/esempio/esempio" + e, std::string("torneo") + e);
    come_disegna_il_programma(8);
    prova::Esito pagina = prova::esporta({"torneo"});
    ASSERT_EQ(pagina.stato, 0);
    EXPECT_EQ(grafico_della_pagina(pagina.uscita), grafico_del_programma());
}

// ---- a championship made and played through the program ----

class Torneo : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto h = prova::esegui(prova::torneo_script(), opzioni());
        ASSERT_EQ(h->exit_code(), 0) << h->idle_reason();
        ASSERT_TRUE(prova::esiste("torneo.rsl") && prova::esiste("torneo.cal") && prova::esiste("torneo.rec"));
    }
    prova::CartellaTemporanea cartella;
};

TEST_F(Torneo, TheStandingsAreTheProgramsUnderEveryCriterion)
{
    come_disegna_il_programma(7);
    prova::Esito pagina = prova::esporta({"torneo"});
    ASSERT_EQ(pagina.stato, 0);
    EXPECT_EQ(grafico_della_pagina(pagina.uscita), grafico_del_programma());
}

TEST_F(Torneo, TheCalendarAndThePendingMatchesAreWhatWasEntered)
{
    std::map<std::string, std::string> voci = campionato();
    EXPECT_EQ(voci.at("giornate_giocate"), "5");
    EXPECT_EQ(voci.at("giornate_con_risultati"), "7");
    EXPECT_EQ(voci.at("giornate_inserite"), "14");
    EXPECT_EQ(voci.at("squadra_evidenziata"), prova::NOMI_TORNEO[0]);

    // What the script typed, match by match of the first rounds.
    const std::vector<std::vector<std::string>> attesi = {
        {"2-1", "0-0", "1-3"}, {"1-0", "0-0", "2-2"}, {"0-2", "3-1", "1-1"}, {"N.V.", "2-1", "1-1"},
        {"4-0", "0-1", "2-2"}, {"", "", ""},          {"", "", "0-1"}};
    std::vector<prova::Giornata> andata = prova::andata_completa(7);
    prova::Tabella t = csv({"torneo", "-f", "csv", "-t", "calendario"});
    ASSERT_EQ(t.size(), 1u + 14 * 3);
    for (size_t i = 1; i < t.size(); i++) {
        size_t g = (i - 1) / 3, m = (i - 1) % 3;
        const auto& r = t[i];
        prova::Incontro inc = andata[g % 7][m];
        if (g >= 7)
            inc = {inc.second, inc.first};
        SCOPED_TRACE("round " + std::to_string(g + 1) + " match " + std::to_string(m + 1));
        EXPECT_EQ(r[0], std::to_string(g + 1));
        EXPECT_EQ(r[1], std::to_string(m + 1));
        EXPECT_EQ(r[2], prova::NOMI_TORNEO[static_cast<size_t>(inc.first - 1)]);
        EXPECT_EQ(r[3], prova::NOMI_TORNEO[static_cast<size_t>(inc.second - 1)]);
        std::string atteso = g < attesi.size() ? attesi[g][m] : "";
        EXPECT_EQ(r[4], atteso);
        EXPECT_EQ(r[5], atteso.empty() ? "da_giocare" : atteso == "N.V." ? "non_valida" : "punteggio");
        // The one team of seven that has no match in the round.
        std::vector<bool> gioca(8, false);
        for (const prova::Incontro& x : andata[g % 7])
            gioca[static_cast<size_t>(x.first)] = gioca[static_cast<size_t>(x.second)] = true;
        size_t riposa = 1;
        while (gioca[riposa])
            riposa++;
        EXPECT_EQ(r[6], prova::NOMI_TORNEO[riposa - 1]);
    }

    prova::Tabella recuperi = csv({"torneo", "-f", "csv", "-t", "recuperi"});
    ASSERT_EQ(recuperi.size(), 2u) << "the void match; the postponed one was made up";
    std::vector<std::string> atteso = {"4",
                                       "1",
                                       prova::NOMI_TORNEO[static_cast<size_t>(andata[3][0].first - 1)],
                                       prova::NOMI_TORNEO[static_cast<size_t>(andata[3][0].second - 1)],
                                       "non_valida",
                                       "N.V.",
                                       "da_recuperare"};
    EXPECT_EQ(recuperi[1], atteso);

    // The penalty is in the standings, and said so when they are recounted.
    prova::Tabella cl = csv({"torneo", "-f", "csv"});
    int con_penalita = 0;
    for (size_t i = 1; i < cl.size(); i++)
        if (cl[i][22] != "0") {
            con_penalita++;
            EXPECT_EQ(cl[i][1], prova::NOMI_TORNEO[2]);
            EXPECT_EQ(cl[i][22], "2");
        }
    EXPECT_EQ(con_penalita, 1);
    EXPECT_EQ(campionato()["penalita"], "");
    EXPECT_NE(campionato({"-g", "3"})["penalita"].find("Penalità applicate per intero"), std::string::npos);
}

TEST_F(Torneo, AsOfAMatchdayALaterEarlyMatchIsLeftOut)
{
    // The early match of matchday 7 went to its away team, the fourth of the
    // list; as of matchday 5 it has not been played.
    std::vector<prova::Giornata> andata = prova::andata_completa(7);
    const std::string vincitrice = prova::NOMI_TORNEO[static_cast<size_t>(andata[6][2].second - 1)];
    auto punti_di = [&](const prova::Tabella& t) {
        for (size_t i = 1; i < t.size(); i++)
            if (t[i][1] == vincitrice)
                return std::stoi(t[i][2]) * 100 + std::stoi(t[i][3]);
        return -1;
    };
    int ora = punti_di(csv({"torneo", "-f", "csv"}));
    int alla_quinta = punti_di(csv({"torneo", "-f", "csv", "-g", "5"}));
    EXPECT_EQ(ora - alla_quinta, 3 * 100 + 1) << "three points and a match fewer";
}

TEST_F(Torneo, TheDefaultOrderIsTheLeaguesHeadToHeadOrder)
{
    std::vector<std::string> per_difetto, avulsa, completa;
    for (auto [criterio, ordine] : {std::pair{"", &per_difetto}, {"avulsa", &avulsa}, {"1", &completa}}) {
        std::vector<std::string> a = {"torneo", "-f", "csv"};
        if (*criterio)
            a.insert(a.end(), {"-c", criterio});
        prova::Tabella t = csv(a);
        for (size_t i = 1; i < t.size(); i++)
            ordine->push_back(t[i][1]);
    }
    EXPECT_EQ(per_difetto, avulsa);
    // The one tie of the season: the two teams on 4 points, the one that won
    // their match ahead, the English average against it.
    prova::Tabella gruppi = csv({"torneo", "-f", "csv", "-t", "avulsa"});
    ASSERT_EQ(gruppi.size(), 3u);
    EXPECT_GT(std::stoi(gruppi[1][4]), std::stoi(gruppi[2][4])) << "the points of their match";
    size_t prima = std::stoul(gruppi[1][1]) - 1;
    EXPECT_EQ(per_difetto[prima], gruppi[1][2]);
    EXPECT_EQ(completa[prima], gruppi[2][2]) << "criterion 1 has them the other way";
    // The page states the rule under its table.
    std::string pagina = prova::esporta({"torneo"}).uscita;
    size_t fine = pagina.find("</table>", pagina.find("<table id=\"classifica\""));
    EXPECT_EQ(pagina.find("<p class=\"regola\">A pari punti: i punti negli scontri diretti, poi la differenza reti "
                          "negli scontri diretti, poi la differenza reti generale, poi i goal fatti",
                          fine),
              fine + 9);
}

TEST_F(Torneo, ThePageEscapesTheNamesAndFetchesNothing)
{
    prova::Esito e = prova::esporta({"torneo"});
    ASSERT_EQ(e.stato, 0);
    const std::string& p = e.uscita;
    EXPECT_NE(p.find("Rossi, Bianchi &amp; C."), std::string::npos);
    EXPECT_NE(p.find("&lt;Nord&gt;"), std::string::npos);
    EXPECT_NE(p.find("&quot;La Stella&quot;"), std::string::npos);
    EXPECT_NE(p.find("Val d&#39;Aosta"), std::string::npos);
    EXPECT_EQ(p.find("<Nord>"), std::string::npos);
    for (const char* fuori : {"http:", "https:", "src=", "href=\"/", "<script", "@import", "url("})
        EXPECT_EQ(p.find(fuori), std::string::npos) << fuori;
}

}  // namespace
