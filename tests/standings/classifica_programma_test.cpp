// The standings and the team statistics through the whole program: a
// championship made and played through its own screens, then "Classifica"
// and "Dati Statistici" as a person would use them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/programma.h"

namespace {

using prova::momento;
using prova::testo_a;

using Punteggio = std::pair<int, int>;

// LIGAR_SHOTS_DIR keeps the pictures of the runs, to look at them.
headless::Options opzioni()
{
    headless::Options o;
    if (const char* d = std::getenv("LIGAR_SHOTS_DIR"))
        o.shots_dir = d;
    return o;
}

// "Risultati", "1) Giornata Completa" for matchday g (from 1) when the
// program proposes `proposta`, every match's goals confirmed, then Esc.
std::string giornata(int g, int proposta, const std::vector<Punteggio>& gol)
{
    std::string s = "key R\nkey 1\n";
    if (g != proposta) {
        for (size_t k = 0; k < std::to_string(proposta).size(); k++)
            s += "key Backspace\n";
        s += "type " + std::to_string(g) + "\n";
    }
    s += "key Enter\n";
    for (const Punteggio& p : gol)
        s += "type " + std::to_string(p.first) + "\nkey Enter\ntype " + std::to_string(p.second) +
             "\nkey Enter\nkey s\n";
    return s + "key Esc\n";
}

// "Risultati", "5) Penalità": points taken from teams as the list numbers them.
std::string penalita(const std::vector<std::pair<int, int>>& squadra_punti)
{
    std::string s = "key R\nkey 5\n";
    for (size_t i = 0; i < squadra_punti.size(); i++) {
        s += "key Backspace\ntype " + std::to_string(squadra_punti[i].first) + "\nkey Enter\n";
        s += "key Backspace\ntype " + std::to_string(squadra_punti[i].second) + "\nkey Enter\n";
        s += i + 1 < squadra_punti.size() ? "key s\n" : "key n\n";
    }
    return s + "key Esc\n";
}

// The whole season of a calendar with its mirrored second leg.
std::vector<prova::Giornata> stagione(int n)
{
    std::vector<prova::Giornata> andata = prova::andata_completa(n);
    std::vector<prova::Giornata> tutte = andata;
    for (const prova::Giornata& g : andata) {
        prova::Giornata ritorno;
        for (const prova::Incontro& i : g)
            ritorno.push_back({i.second, i.first});
        tutte.push_back(ritorno);
    }
    return tutte;
}

std::string nuovo(const std::vector<std::string>& squadre, int punti, bool evidenzia)
{
    prova::NuovoCampionato c;
    c.squadre = squadre;
    c.punti = punti;
    c.evidenzia = evidenzia;
    c.giornate = prova::andata_completa(static_cast<int>(squadre.size()));
    return prova::script_nuovo_campionato(c);
}

const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";

// ---- six teams, pv 6, every match a home win: 30 points each; then
// penalties bring them to 30, 30, 28, 25, 25, 20 ----

TEST(ClassificaProgramma, CompleteTableColoursRunsOfEqualPoints)
{
    std::string s = nuovo(prova::nomi_squadre(6), 6, false);
    std::vector<prova::Giornata> tutte = stagione(6);
    for (size_t g = 0; g < tutte.size(); g++)
        s += giornata(static_cast<int>(g) + 1, static_cast<int>(g) + 1, {{1, 0}, {1, 0}, {1, 0}});
    s += penalita({{3, 2}, {4, 5}, {5, 5}, {6, 10}});
    s += "key C\nkey 2\nkey 1\nshot tabella\nkey x\n" + ESCI;
    auto h = prova::esegui(s, opzioni());
    ASSERT_EQ(h->exit_code(), 0);
    const int Y = YELLOW, R = LIGHTRED;
    const int colori[6] = {Y, Y, R, Y, Y, R};
    const int punti[6] = {30, 30, 28, 25, 25, 20};
    uint64_t t = momento(*h, "tabella");
    for (int r = 0; r < 6; r++) {
        std::string nome = "Squadra " + std::to_string(r + 1);
        const auto* e = testo_a(*h, nome, 20, 50 + 15 * r);
        ASSERT_NE(e, nullptr) << nome;
        EXPECT_LT(e->t, t);
        EXPECT_EQ(e->colour, colori[r]) << nome;
        const auto* p = testo_a(*h, std::to_string(punti[r]), 130, 50 + 15 * r);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->colour, colori[r]);
    }
    EXPECT_NE(testo_a(*h, " Classifica alla 10° giornata ", 210, 430), nullptr);
    EXPECT_NE(testo_a(*h, "PUNTI", 220, 445), nullptr);
}

// ---- six teams, team 1 highlighted; over the season it wins three at home,
// draws two at home and two away, loses two away and wins one away ----

std::string campionato_segni()
{
    std::string s = nuovo(prova::nomi_squadre(6), 3, true);
    std::vector<Punteggio> in_casa = {{2, 0}, {1, 0}, {3, 1}, {1, 1}, {0, 0}};
    std::vector<Punteggio> fuori = {{2, 0}, {1, 0}, {2, 2}, {0, 0}, {0, 1}};
    size_t c = 0, f = 0;
    std::vector<prova::Giornata> tutte = stagione(6);
    for (size_t g = 0; g < tutte.size(); g++) {
        std::vector<Punteggio> gol;
        for (const prova::Incontro& i : tutte[g])
            gol.push_back(i.first == 1 ? in_casa.at(c++) : i.second == 1 ? fuori.at(f++) : Punteggio{0, 0});
        s += giornata(static_cast<int>(g) + 1, static_cast<int>(g) + 1, gol);
    }
    return s;
}

TEST(StoriaProgramma, SignsOfATeamAndTheSameTeamTwice)
{
    // Squadra 1 against itself, then against Squadra 2.
    std::string s = campionato_segni() + "key D\nclick 100 46\nclick 100 46\nkey x\nshot stessa\nkey Enter\n" +
                    "click 100 46\nclick 100 59\nkey x\nshot coppia\nkey Esc\n" + ESCI;
    auto h = prova::esegui(s, opzioni());
    ASSERT_EQ(h->exit_code(), 0);
    uint64_t stessa = momento(*h, "stessa"), coppia = momento(*h, "coppia");
    ASSERT_GT(stessa, 0u);
    ASSERT_GT(coppia, stessa);

    int segni_a_sinistra = 0, segni_a_destra = 0;
    for (const auto& e : h->texts())
        if (e.utf8 == "Segni 1=5  X=4  2=1 " && e.t < stessa) {
            segni_a_sinistra += e.x == 20;
            segni_a_destra += e.x == 328;
        }
    EXPECT_EQ(segni_a_sinistra, 1);
    EXPECT_EQ(segni_a_destra, 1);
    const auto* nessuna = testo_a(*h, "Per il momento non si sono ancora incontrate", 160, 420);
    ASSERT_NE(nessuna, nullptr);
    EXPECT_LT(nessuna->t, stessa);
    EXPECT_EQ(prova::conta_testi(*h, "Per il momento non si sono ancora incontrate"), 1);

    // Both direct matches of Squadra 1 and Squadra 2, as stored.
    int andata = 0, ritorno = 0;
    for (const auto& e : h->texts())
        if (e.t > stessa && e.t < coppia && e.x == 270) {
            andata += e.y == 410 && e.utf8.rfind(" Squadra 1 Squadra 2 ", 0) == 0;
            ritorno += e.y == 430 && e.utf8.rfind(" Squadra 2 Squadra 1 ", 0) == 0;
        }
    EXPECT_EQ(andata, 1);
    EXPECT_EQ(ritorno, 1);
}

TEST(ClassificaProgramma, HighlightedTeamInEveryView)
{
    std::string s = campionato_segni() + "key C\nkey 1\nshot grafico\nkey x\n" +
                    "key C\nkey 2\nkey 1\nshot tabella\nkey x\n" + "key C\nkey 2\nkey 0\nshot lista\nkey x\n" + ESCI;
    auto h = prova::esegui(s, opzioni());
    ASSERT_EQ(h->exit_code(), 0);
    uint64_t g = momento(*h, "grafico"), t = momento(*h, "tabella"), l = momento(*h, "lista");
    const auto* titolo = testo_a(*h, "Classifica alla 10° giornata ", 95, 25);
    ASSERT_NE(titolo, nullptr);
    EXPECT_EQ(titolo->colour, YELLOW);

    // Squadra 1 has 15 points, the others 0-0 draws among themselves.
    int rossi = 0, neri = 0, verdi = 0;
    for (const auto& e : h->texts()) {
        bool prima = e.utf8.rfind("Squadra 1", 0) == 0 && (e.utf8.size() == 9 || e.utf8[9] == ' ');
        if (!prima)
            continue;
        if (e.t < g && e.dir == VERT_DIR)
            rossi += e.colour == RED;
        else if (e.t > g && e.t < t && e.x == 20)
            neri += e.colour == BLACK;
        else if (e.t > t && e.t < l && e.size == 4 && e.colour != BLACK)
            verdi += e.colour == GREEN;
    }
    EXPECT_EQ(rossi, 1);
    EXPECT_EQ(neri, 1);
    EXPECT_EQ(verdi, 1);
    const auto* grafico = h->shot("grafico");
    ASSERT_NE(grafico, nullptr);
    // Squadra 1 leads: the first bar is the red one.
    EXPECT_EQ(prova::pixel(*grafico, 21, 458), RED);
    EXPECT_EQ(prova::pixel(*grafico, 49, 458), BLUE);
}

// ---- four teams at 14 points a win: Borgo Nuovo wins its first four
// matches (56 points), every other match is a goalless draw ----

TEST(ClassificaProgramma, ALeaderOf56PointsKeepsTheTablesFivePixels)
{
    std::string s = nuovo({"Borgo Nuovo", "Carpi", "Dolo", "Este"}, 14, false);
    s += giornata(1, 1, {{1, 0}, {0, 0}});
    s += giornata(2, 2, {{0, 1}, {0, 0}});
    s += giornata(3, 3, {{1, 0}, {0, 0}});
    s += giornata(4, 4, {{0, 1}, {0, 0}});
    s += "key C\nkey 1\nshot grafico\nkey x\n" + ESCI;
    auto h = prova::esegui(s, opzioni());
    ASSERT_EQ(h->exit_code(), 0);
    // The leader's 14-character label at x 27 stands at y 39: below the
    // championship line, and left of the title, which starts at x 95.
    const auto* etichetta = testo_a(*h, "Borgo Nuovo 56", 27, 39);
    ASSERT_NE(etichetta, nullptr);
    EXPECT_EQ(etichetta->dir, VERT_DIR);
    const auto* campionato = prova::trova_testo(*h, " Campionato:  ");
    ASSERT_NE(campionato, nullptr);
    EXPECT_GT(etichetta->box[1], campionato->box[3]);
    const auto* grafico = h->shot("grafico");
    ASSERT_NE(grafico, nullptr);
    for (int y = 459; y >= 459 - 5 * 56; y--)
        ASSERT_EQ(prova::pixel(*grafico, 21, y), BLUE) << y;
    EXPECT_NE(prova::pixel(*grafico, 21, 459 - 5 * 56 - 1), BLUE);
    // The others by the same 5 pixels a point: the second has three draws.
    EXPECT_EQ(prova::pixel(*grafico, 49, 459 - 5 * 3), BLUE);
    EXPECT_NE(prova::pixel(*grafico, 49, 459 - 5 * 3 - 1), BLUE);
}

// ---- seven teams, one of them with a name of 13 characters; matchdays 1,
// 2 and 4 played, so the standings are those of the 2nd ----

std::string campionato_sette()
{
    std::vector<std::string> nomi = {"Arezzo",   "Sangiovannese", "Carrarese", "Pistoiese",
                                     "Lucchese", "Pontedera",     "Grosseto"};
    std::string s = nuovo(nomi, 3, false);
    s += giornata(1, 1, {{2, 0}, {1, 1}, {0, 3}});
    s += giornata(2, 2, {{1, 0}, {2, 2}, {4, 1}});
    s += giornata(4, 3, {{0, 1}, {3, 0}, {1, 2}});
    return s;
}

TEST(ClassificaProgramma, SevenTeamsInTwoColumnsAndNamesCutOnlyInTheTable)
{
    std::string s = campionato_sette() + "key C\nkey 2\nkey 0\nshot lista\nkey x\n" +
                    "key C\nkey 2\nkey 1\nshot tabella\nkey x\n" + "key C\nkey 1\nshot grafico\nkey x\n" + ESCI;
    auto h = prova::esegui(s, opzioni());
    ASSERT_EQ(h->exit_code(), 0);
    uint64_t l = momento(*h, "lista"), t = momento(*h, "tabella"), g = momento(*h, "grafico");
    int sinistra = 0, destra = 0;
    bool intero = false;
    for (const auto& e : h->texts()) {
        if (e.t > l || e.font != TRIPLEX_FONT || e.size != 4 || e.colour != YELLOW)
            continue;
        sinistra += e.x == 2;
        destra += e.x == 340;
        intero = intero || e.utf8 == "Sangiovannese";
    }
    EXPECT_EQ(sinistra, 3);
    EXPECT_EQ(destra, 4);
    EXPECT_TRUE(intero);
    const auto* giornata_lista = prova::trova_testo(*h, " Classifica alla 2° giornata ");
    ASSERT_NE(giornata_lista, nullptr);
    EXPECT_EQ(giornata_lista->x, 100);

    bool tagliato = false, mai_intero = true;
    for (const auto& e : h->texts())
        if (e.t > l && e.t < t) {
            tagliato = tagliato || (e.utf8 == "Sangiovannes" && e.x == 20);
            mai_intero = mai_intero && e.utf8 != "Sangiovannese";
        }
    EXPECT_TRUE(tagliato);
    EXPECT_TRUE(mai_intero);

    bool etichetta = false;
    for (const auto& e : h->texts())
        if (e.t > t && e.t < g)
            etichetta = etichetta || (e.utf8.rfind("Sangiovannese ", 0) == 0 && e.dir == VERT_DIR);
    EXPECT_TRUE(etichetta);
    EXPECT_NE(testo_a(*h, "Classifica alla 2° giornata ", 95, 25), nullptr);
}

// ---- four teams, one matchday: A wins 5-0 at home, B 1-0 away. Level on
// points, B has the better English average, A more goals ----

std::vector<std::string> quattro = {"Atalanta", "Bologna", "Cagliari", "Dinamo"};

std::string campionato_quattro(std::string* a, std::string* b)
{
    std::vector<prova::Giornata> andata = prova::andata_completa(4);
    *a = quattro[static_cast<size_t>(andata[0][0].first - 1)];
    *b = quattro[static_cast<size_t>(andata[0][1].second - 1)];
    return nuovo(quattro, 3, false) + giornata(1, 1, {{5, 0}, {0, 1}});
}

// The order the team list of "Dati Statistici" shows, read from its lines.
std::vector<std::string> elenco(const headless::HeadlessHost& h, uint64_t dopo)
{
    std::vector<std::string> v;
    for (const auto& e : h.texts())
        if (e.t > dopo && e.x == 20 && e.y == 43 + 13 * static_cast<int>(v.size()) && v.size() < 4 && e.utf8.size() > 4)
            v.push_back(e.utf8.substr(e.utf8.find(' ') + 1));
    return v;
}

TEST(ClassificaProgramma, AfterAGoalsTableLevelTeamsKeepTheGoalsOrder)
{
    std::string a, b;
    std::string s = campionato_quattro(&a, &b) + "key C\nkey 1\nshot grafico\nkey x\nkey D\n" +
                    "click 200 312\nkey C\nkey 2\nkey 2\nshot gol\nkey x\nkey D\nclick 200 312\n" + ESCI;
    auto h = prova::esegui(s, opzioni());
    ASSERT_EQ(h->exit_code(), 0);
    std::vector<std::string> dopo_grafico = elenco(*h, momento(*h, "grafico"));
    ASSERT_EQ(dopo_grafico.size(), 4u);
    EXPECT_EQ(dopo_grafico[0], b);
    EXPECT_EQ(dopo_grafico[1], a);
    std::vector<std::string> dopo_gol = elenco(*h, momento(*h, "gol"));
    ASSERT_EQ(dopo_gol.size(), 4u);
    EXPECT_EQ(dopo_gol[0], a);
    EXPECT_EQ(dopo_gol[1], b);
    EXPECT_STREQ(squadre[0], a.c_str());
    EXPECT_STREQ(record[0].nome, a.c_str());
}

TEST(ClassificaProgramma, EscAtTheFirstChoiceChangesNothing)
{
    std::string a, b;
    std::string s =
        campionato_quattro(&a, &b) + "key C\nshot scelta\nkey Esc\nshot menu\nkey D\n" + "click 200 312\n" + ESCI;
    auto h = prova::esegui(s, opzioni());
    ASSERT_EQ(h->exit_code(), 0);
    uint64_t scelta = momento(*h, "scelta"), menu = momento(*h, "menu");
    EXPECT_NE(testo_a(*h, "1) Grafica", 420, 180), nullptr);
    EXPECT_NE(testo_a(*h, "2) Numerica", 420, 210), nullptr);
    // The main screen drawn again, and nothing of the standings.
    int titoli = 0;
    for (const auto& e : h->texts()) {
        if (e.t > scelta && e.t < menu) {
            titoli += e.utf8 == " Tornexo V4.3 ";
            EXPECT_EQ(e.utf8.find("Classifica alla"), std::string::npos);
            EXPECT_NE(e.utf8, " 0) SOLO PUNTI");
        }
    }
    EXPECT_GT(titoli, 0);
    EXPECT_EQ(elenco(*h, menu), quattro);
}

TEST(ClassificaProgramma, RefusedUntilTheFirstResult)
{
    auto h =
        prova::esegui(nuovo(quattro, 3, false) + "key C\nshot classifica\nkey x\nkey D\nkey x\n" + ESCI, opzioni());
    ASSERT_EQ(h->exit_code(), 0);
    const auto* c = testo_a(*h, "Nessun risultato inserito !!", 373, 180);
    ASSERT_NE(c, nullptr);
    EXPECT_LT(c->t, momento(*h, "classifica"));
    EXPECT_EQ(prova::conta_testi(*h, "Nessun risultato inserito !!"), 2);
    EXPECT_EQ(prova::trova_testo(*h, "1) Grafica"), nullptr);
    EXPECT_EQ(prova::trova_testo(*h, "Confronto tra "), nullptr);
}

}  // namespace
