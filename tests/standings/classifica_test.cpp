// The standings command: the first choice, the bar chart and the numeric
// table, run on championships set up in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "standings/classifica.h"
#include "state/stato.h"
#include "support/programma.h"

namespace {

using prova::testo_a;

// The part of a team's record that a test sets by hand. Average, goals and highlight have
// defaults, so a short list such as {"A", 30} is enough where only the points matter.
struct Squadra {
    const char* nome;
    int punti;
    int media = 0;
    int fatti = 0;
    bool evidenza = false;
};

// Records as given, and the first matchday_giocate rounds played.
void prepara(const std::vector<Squadra>& v, int giornate_giocate = 1)
{
    // Clearing comes first, so that nothing of the case before is left in the records, the results
    // or the highlighted name.
    azzera_memoria_programma();
    iniz();
    // The championship's name, which the title lines show as "Campionato: prova".
    std::strcpy(file, "prova");
    for (size_t i = 0; i < v.size(); i++) {
        // The name goes into both the record and the list of teams, as the two must stay in step;
        // ordine() checks that they still do after a sort. The points are set directly and need
        // not agree with the results stored below.
        RecordSquadra& r = record[i];
        std::strcpy(r.nome, v[i].nome);
        std::strcpy(squadre[i], v[i].nome);
        r.punti = static_cast<int16_t>(v[i].punti);
        r.media_inglese = static_cast<int16_t>(v[i].media);
        r.gol_fatti = static_cast<int16_t>(v[i].fatti);
        r.evidenza = v[i].evidenza;
        // There is one place for the highlighted name, so with several teams marked the last one
        // would fill it.
        if (v[i].evidenza)
            std::strcpy(squ_vis, v[i].nome);
    }
    // A score in the first match is enough for a matchday to count as played here: 3 gives
    // "Classifica alla 3° giornata", and 0 leaves the championship without results.
    for (int g = 0; g < giornate_giocate; g++)
        std::strcpy(risultati[g][0], "1-0");
}

// A finished run: the host with the texts and shots it recorded, and the value that classifica()
// returned.
struct Esito {
    std::unique_ptr<headless::HeadlessHost> host;
    int risultato;
};

// Runs the standings on the given teams with the script's keys. The sorted records stay in the
// program's memory afterwards, so a test can read them with ordine() until the next call sets them
// up again.
Esito classifica_su(const std::vector<Squadra>& v, const std::string& script, int giocate = 1)
{
    int n = static_cast<int>(v.size());
    // LIGAR_SHOTS_DIR keeps the pictures, to look at them.
    headless::Options o;
    if (const char* d = std::getenv("LIGAR_SHOTS_DIR"))
        o.shots_dir = d;
    auto h = headless::run_script(
        script,
        [&] {
            // Every run sets up its own memory, so a test may call this several times without the
            // order left by one run reaching the next.
            prepara(v, giocate);
            return classifica(n);
        },
        o);
    // Read before the host is moved into the result, since h is empty after that.
    int r = h->exit_code();
    return {std::move(h), r};
}

// Returns the first n names in their present order, and fails the test if the list of teams and
// the records were not moved together.
std::vector<std::string> ordine(int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; i++) {
        EXPECT_STREQ(squadre[i], record[i].nome);
        v.emplace_back(record[i].nome);
    }
    return v;
}

// Bari and Empoli are level on 30 points, and the other numbers pull them apart: the English
// average puts Empoli first (3 against 1), the goals scored put Bari first (9 against 2). The list
// is not in order of points, so a sort always shows.
const std::vector<Squadra> sei = {
    {"Arezzo", 10, 0, 4}, {"Bari", 30, 1, 9},   {"Como", 20, -2, 3},
    {"Doria", 25, 0, 6},  {"Empoli", 30, 3, 2}, {"Fano", 5, 0, 1},
};

// ---- refusals and the first choice ----

TEST(Classifica, RefusesWithoutChampionshipOrResult)
{
    // Number of teams told to the command, matchdays with a result, and the refusal expected.
    struct Caso {
        int squadre;
        int giocate;
        const char* messaggio;
    };
    for (const Caso& c : {Caso{0, 0, "Nessun dato in memoria !!!"}, Caso{6, 0, "Nessun risultato inserito !!"}}) {
        SCOPED_TRACE(c.messaggio);
        int n = c.squadre;
        // Not run through classifica_su, which takes the number of teams from the list: here six
        // records are set up even when the command is told there are 0 teams.
        auto h = headless::run_script("key x\n", [&] {
            prepara(sei, c.giocate);
            return classifica(n);
        });
        // A refusal returns 0, whereas a command left at the first choice returns 1.
        EXPECT_EQ(h->exit_code(), 0);
        const auto* m = testo_a(*h, c.messaggio, 373, 180);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->font, TRIPLEX_FONT);
        EXPECT_EQ(m->colour, GREEN);
        // The panel goes back to brown and the button is raised again.
        const uint8_t* fb = plat::framebuffer();
        // The framebuffer is a single run of rows, so the pixel at x, y is y * SCREEN_W + x; this
        // one is x 373, y 185, where the message stood.
        EXPECT_EQ(fb[185 * SCREEN_W + 373], BROWN);
        EXPECT_EQ(fb[235 * SCREEN_W + 620], BROWN);
        EXPECT_EQ(fb[301 * SCREEN_W + 221], WHITE);
        EXPECT_NE(prova::ultimo_testo(*h, "Classifica"), nullptr);
        // A refused command must not have sorted anything.
        EXPECT_EQ(ordine(6), (std::vector<std::string>{"Arezzo", "Bari", "Como", "Doria", "Empoli", "Fano"}));
    }
}

// One key ends the command, with no other menu and no chart, and the order of the records shows
// that sorting waits for a valid choice.
TEST(Classifica, AnyOtherKeyAtTheFirstChoiceChangesNothing)
{
    for (const char* tasto : {"Esc", "3", "Enter", "F1"}) {
        SCOPED_TRACE(tasto);
        Esito e = classifica_su(sei, std::string("key ") + tasto + "\n");
        EXPECT_EQ(e.risultato, 1);
        EXPECT_NE(prova::trova_testo(*e.host, "1) Grafica"), nullptr);
        EXPECT_NE(prova::trova_testo(*e.host, "2) Numerica"), nullptr);
        EXPECT_EQ(prova::trova_testo(*e.host, " 0) SOLO PUNTI"), nullptr);
        EXPECT_EQ(prova::trova_testo(*e.host, "Classifica alla 1° giornata "), nullptr);
        EXPECT_EQ(ordine(6), (std::vector<std::string>{"Arezzo", "Bari", "Como", "Doria", "Empoli", "Fano"}));
        EXPECT_EQ(e.host->end(), headless::RunEnd::Returned);
    }
}

// The first two clicks miss on purpose: x 419 is one pixel left of the areas, and y 205 lies
// between the upper one, which reaches 200, and the lower one, which starts at 210. The third
// click hits a corner of one area.
TEST(Classifica, TheChoicesAnswerTheMouseInTheirAreas)
{
    struct Caso {
        int x, y;
        const char* mostra;
        // Events used up in all, misses included: three clicks and one key make 4 for the chart,
        // which leaves "key x" unread; three clicks and two keys make 5 for the table.
        size_t eventi;  // the chart takes one key, the table two
    };
    const Caso casi[] = {
        {420, 180, "Classifica alla 1° giornata ", 4},
        {580, 200, "Classifica alla 1° giornata ", 4},
        {420, 210, " 0) SOLO PUNTI", 5},
        {580, 230, " 0) SOLO PUNTI", 5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Esito e = classifica_su(sei, "click 419 190\nclick 500 205\nclick " + std::to_string(c.x) + " " +
                                         std::to_string(c.y) + "\nkey 2\nkey x\n");
        EXPECT_NE(prova::trova_testo(*e.host, c.mostra), nullptr);
        EXPECT_EQ(e.risultato, 1);
        EXPECT_EQ(e.host->events_delivered(), c.eventi);
    }
}

// ---- the chart ----

// The top of the front face of bar i: the highest row from which the column
// down to the base line is all in the bar's colour.
int cima_barra(const headless::ShotEvent& s, int i, int colore)
{
    // Bars are 28 pixels apart from x 14, and the column read is 7 pixels inside: x 21 for bar 0,
    // x 49 for bar 1.
    int x = 14 + 28 * i + 7;
    int y = 459;
    while (y > 0 && prova::pixel(s, x, y - 1) == colore)
        y--;
    // A bar of no height gives 459, its base line. The -1 is for a base line that is not in this
    // colour, so a missing bar is not taken for a flat one.
    return prova::pixel(s, x, 459) == colore ? y : -1;
}

// Follows one chart from its title to its labels: each bar must match the record now at the same
// index, so drawing order and sorted order are checked together.
TEST(Grafico, TitledWithTheMatchdayOrderedAndHighlightedInRed)
{
    std::vector<Squadra> v = sei;
    // The copy is changed, not sei, which the other tests share.
    v[2].evidenza = true;  // Como
    Esito e = classifica_su(v, "key 1\nshot grafico\nkey x\n", 3);
    EXPECT_EQ(e.risultato, 1);
    const auto* titolo = testo_a(*e.host, "Classifica alla 3° giornata ", 95, 25);
    ASSERT_NE(titolo, nullptr);
    EXPECT_EQ(titolo->colour, YELLOW);
    EXPECT_EQ(titolo->size, 2);
    ASSERT_NE(testo_a(*e.host, "Classifica alla 3° giornata ", 96, 26), nullptr);  // its shadow
    const auto* campionato = testo_a(*e.host, " Campionato: prova ", 15, 15);
    ASSERT_NE(campionato, nullptr);
    EXPECT_EQ(campionato->colour, WHITE);

    // Points, then English average: Empoli (30, +3) before Bari (30, +1).
    std::vector<std::string> atteso = {"Empoli", "Bari", "Doria", "Como", "Arezzo", "Fano"};
    // The bars below are looked up by index in this same order, so a wrong sort is reported here
    // first.
    EXPECT_EQ(ordine(6), atteso);
    const auto* s = e.host->shot("grafico");
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(atteso[i]);
        int colore = atteso[i] == "Como" ? RED : BLUE;
        int cima = cima_barra(*s, i, colore);
        // Empoli with 30 points reaches 459 - 210 = 249, Fano with 5 points 459 - 35 = 424.
        EXPECT_EQ(cima, 459 - 7 * record[i].punti);  // a leader of 30 points: 7 pixels a point
        std::string etichetta = atteso[i] + " " + std::to_string(record[i].punti);
        auto l = prova::occorrenze(*e.host, etichetta);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0]->dir, VERT_DIR);
        EXPECT_EQ(l[0]->colour, colore);
        EXPECT_EQ(l[0]->x, 14 + 28 * (i + 1) - 15);
        // A vertical label takes 10 pixels a character: "Empoli 30" has 9, so over a bar that ends
        // at 249 it starts at y 159.
        EXPECT_EQ(l[0]->y, cima - 10 * static_cast<int>(etichetta.size()));
        EXPECT_LT(l[0]->box[3], cima - 3);  // above the bar's top face
    }
}

// Names of up to 20 characters, one for each of twenty bars, so that the labels are long enough to
// force the scale down.
const char* const lunghi[20] = {
    "Internazionale Milan", "Polisportiva Castell", "Sporting Club Valles", "Atletico Borgo Nuovo",
    "Unione Sportiva Coll", "Dinamo Pianura Verde", "Real Fontana Grande",  "Juventina San Pietro",
    "Olimpia Monte Alto",   "Virtus Campo Lungo",   "Pro Villaggio Basso",  "Audace Torre Antica",
    "Stella Rossa Marina",  "Fortitudo Lago Blu",   "Libertas Ponte Vecc",  "Aurora Val di Sopra",
    "Robur Fiume Chiaro",   "Vis Porta del Sole",   "Ardita Collina Sud",   "Sempre Avanti Paese",
};

// The table's pixels per point, as long as the bar and its label fit.
TEST(Grafico, ScaleByTheLeadersPoints)
{
    // The leader's points and the pixels each point must get.
    struct Caso {
        int capolista, pixel;
    };
    // Most pairs stand on the two sides of a step: 18 points at 9 pixels make a bar of 162, while
    // 19 points at 7 make one of only 133.
    const Caso casi[] = {{18, 9}, {19, 7},  {37, 7},  {38, 5},  {56, 5},  {57, 4},  {83, 4},
                         {84, 3}, {112, 3}, {113, 2}, {130, 2}, {131, 1}, {149, 1}, {150, 1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.capolista);
        // Names of one letter keep the labels short, so the title lines do not lower the scale.
        // The second bar, at half the points rounded down, shows that the scale holds for more
        // than the leader.
        Esito e = classifica_su({{"A", c.capolista}, {"B", c.capolista / 2}}, "key 1\nshot g\nkey x\n");
        const auto* s = e.host->shot("g");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(cima_barra(*s, 0, BLUE), 459 - c.pixel * c.capolista);
        EXPECT_EQ(cima_barra(*s, 1, BLUE), 459 - c.pixel * (c.capolista / 2));
    }
}

// Where the chart's two title lines put ink: from the first to the last
// character that is not a blank, the shadow's copy included.
struct Inchiostro {
    int x0, x1, y1;
};

// Finds the title lines among the texts by how they begin and trims the box of each by its blanks.
// The blank that ends "Classifica alla 3° giornata " takes 16 pixels off the right edge at size 2.
std::vector<Inchiostro> righe_del_titolo(const headless::HeadlessHost& h)
{
    std::vector<Inchiostro> v;
    for (const auto& e : h.texts()) {
        // The numeric table writes its lines a little differently, with a blank before
        // "Classifica" or before the colon, so they do not match.
        if (e.utf8.rfind("Classifica alla ", 0) != 0 && e.utf8.rfind(" Campionato: ", 0) != 0)
            continue;
        size_t primo = e.utf8.find_first_not_of(' '), ultimo = e.utf8.find_last_not_of(' ');
        if (primo == std::string::npos)
            continue;
        int cella = 8 * e.size;  // the 8 x 8 font; "°" is one character of two bytes
        int prima_x = e.box[0] + cella * static_cast<int>(primo);
        // Counted back from the end, where there are only blanks of one byte each. A count from
        // the start would go wrong by one after the "°".
        int coda = static_cast<int>(e.utf8.size() - 1 - ultimo);
        v.push_back({prima_x, e.box[2] - cella * coda, e.box[3]});
    }
    return v;
}

// No label crosses a title line above its own x, nor leaves the screen.
void etichette_sotto_i_titoli(const headless::HeadlessHost& h)
{
    auto righe = righe_del_titolo(h);
    // Without the three lines the loop below would compare with too little and pass, so their
    // presence is required first.
    ASSERT_GE(righe.size(), 3u);  // the title, its shadow, the championship line
    for (const auto& e : h.texts()) {
        if (e.dir != VERT_DIR)
            continue;
        SCOPED_TRACE(e.utf8);
        EXPECT_GE(e.box[1], 0);
        for (const Inchiostro& r : righe) {
            // Only lines that share some x with the label matter; a label wholly to the left of
            // the title may rise beside it.
            if (e.box[0] <= r.x1 && e.box[2] >= r.x0) {
                EXPECT_GT(e.box[1], r.y1) << "under the line from x " << r.x0 << " to " << r.x1;
            }
        }
    }
}

// The scale is lowered only as far as a label needs, at its own x: under
// the title (from x 95) a label stops at y 42, under the championship line
// alone at y 23, and a label that fits keeps the table's pixels per point.
TEST(Grafico, ScaleLoweredOnlyForALabelThatWouldCrossALine)
{
    struct Caso {
        const char* che_cosa;
        std::vector<Squadra> squadre;
        size_t barra;    // the bar looked at
        int cima_barra;  // its top
    } const casi[] = {
        {"a 14-character label at x 27 fits under the championship line",
         {{"Borgo Nuovo", 56}, {"B", 28}},
         0,
         459 - 5 * 56},
        {"an 18-character one there is brought down to y 23", {{"Borgo Nuovo Sud", 56}, {"B", 28}}, 0, 23 + 180},
        {"under the title a label fits below y 42",
         {{"A", 56}, {"B", 55}, {"C", 54}, {"Dinamo Lunga", 53}},
         3,
         459 - 5 * 53},
        {"under the title a longer one is brought down to y 42",
         {{"A", 56}, {"B", 55}, {"C", 54}, {"Dinamo Lunghissima", 53}},
         3,
         42 + 210},
        {"the same label left of the title: y 23", {{"A", 56}, {"B", 55}, {"Dinamo Lunghissima", 53}}, 2, 23 + 210},
    };
    // Besides the one bar given, all labels of the chart are checked against the lines.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.che_cosa);
        Esito e = classifica_su(c.squadre, "key 1\nshot g\nkey x\n");
        const auto* s = e.host->shot("g");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(cima_barra(*s, static_cast<int>(c.barra), BLUE), c.cima_barra);
        etichette_sotto_i_titoli(*e.host);
    }
}

// However strong the leader and however long the names, every bar and its
// label stand between the title lines and the base line, labels above bars.
TEST(Grafico, BarsAndLabelsStayOnTheScreen)
{
    // From a leader in the 7-pixel range to 570 points, which at even 1 pixel each would be taller
    // than the screen.
    for (int capolista : {30, 56, 112, 149, 150, 300, 570}) {
        SCOPED_TRACE(capolista);
        std::vector<Squadra> v;
        // Points fall by about a twenty-fifth of the leader's at each step, so the teams are
        // already in order. The last one goes below zero: with a leader of 30 it gets 30 - 22 - 35
        // = -27, and its minus sign makes the label longer too.
        for (int i = 0; i < 20; i++)
            v.push_back({lunghi[i], capolista - capolista * i / 25 - (i == 19 ? capolista + 5 : 0)});
        // One red bar among the blue ones, so that both colours go through the same checks.
        v[7].evidenza = true;
        Esito e = classifica_su(v, "key 1\nshot g\nkey x\n");
        const auto* s = e.host->shot("g");
        ASSERT_NE(s, nullptr);
        int prima = 0;
        for (int i = 0; i < 20; i++) {
            SCOPED_TRACE(record[i].nome);
            int colore = record[i].evidenza ? RED : BLUE;
            int cima = cima_barra(*s, i, colore);
            // Stops at a missing bar, reported as -1, and at one whose colour runs up to the top
            // of the screen.
            ASSERT_GT(cima, 0);
            // Rows grow downwards, so a bar no taller than the one before has a top with an equal
            // or larger y.
            EXPECT_GE(cima, prima);  // never taller than the one before
            prima = cima;
            std::string etichetta = std::string(record[i].nome) + " " + std::to_string(record[i].punti);
            auto l = prova::occorrenze(*e.host, etichetta);
            ASSERT_EQ(l.size(), 1u);
            // Leaves room for the bar's upper face, which is drawn above the front that cima_barra
            // measures.
            EXPECT_LT(l[0]->box[3], cima - 3);
            EXPECT_LE(l[0]->box[2], 639);
        }
        etichette_sotto_i_titoli(*e.host);
        // Nothing of the bars below the base line.
        for (int y = 460; y < 480; y++)
            for (int x = 0; x < 640; x++)
                ASSERT_EQ(prova::pixel(*s, x, y), GREEN) << x << "," << y;
    }
}

// Below zero the bar must stop at the base line and not grow downwards, while the label still
// shows the real points.
TEST(Grafico, NegativePointsDrawAFlatBarAndAReadableLabel)
{
    Esito e = classifica_su({{"Capolista", 12}, {"Penalizzata", -7}}, "key 1\nshot g\nkey x\n");
    const auto* s = e.host->shot("g");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(cima_barra(*s, 1, BLUE), 459);
    for (int y = 460; y < 480; y++)
        EXPECT_EQ(prova::pixel(*s, 14 + 28 + 7, y), GREEN);
    const auto* l = prova::trova_testo(*e.host, "Penalizzata -7");
    ASSERT_NE(l, nullptr);
    // The 14 characters of the label take 140 pixels, counted from the flat bar's top at 459, so
    // it starts at y 319.
    EXPECT_EQ(l->y, 459 - 140);
    EXPECT_GE(l->box[1], 0);
    EXPECT_LT(l->box[3], 459 - 3);
}

// ---- the numeric table ----

TEST(Tabella, CriteriaMenuThenDigitZeroInTwoColumns)
{
    // Seven teams, an odd number, show where the extra one goes: to the right. They are given in
    // order of points, so the index in this list is also the place in the standings.
    std::vector<Squadra> v = {{"Uno", 14}, {"Due", 12}, {"Tre", 11, 0, 0, true}, {"Quattro", 9}, {"Cinque", 7},
                              {"Sei", 4},  {"Sette", 2}};
    Esito e = classifica_su(v, "key 2\nkey 0\nkey x\n", 4);
    EXPECT_EQ(e.risultato, 1);
    const char* voci[] = {" 0) SOLO PUNTI",    " 1) COMPLETA",      " 2) GOAL FATTI",         " 3) GOAL SUBITI",
                          " 4) PARTITE VINTE", " 5) PARTITE PERSE", " 6) PARTITE PAREGGIATE", " 7) DIFFERENZA RETI"};
    for (int k = 0; k < 8; k++) {
        const auto* t = testo_a(*e.host, voci[k], 10, 20 + 20 * k);
        ASSERT_NE(t, nullptr) << voci[k];
        EXPECT_EQ(t->font, TRIPLEX_FONT);
        EXPECT_EQ(t->colour, WHITE);
    }
    // Three on the left, four on the right, 33 pixels apart.
    for (int i = 0; i < 7; i++) {
        bool destra = i >= 3;
        // The count starts again at the top of the right column: index 3 stands at y 50 and index
        // 6 at y 149.
        int y = 50 + 33 * (destra ? i - 3 : i);
        const auto* nome = testo_a(*e.host, v[i].nome, destra ? 340 : 2, y);
        ASSERT_NE(nome, nullptr) << v[i].nome;
        EXPECT_EQ(nome->font, TRIPLEX_FONT);
        EXPECT_EQ(nome->size, 4);
        EXPECT_EQ(nome->colour, v[i].evidenza ? GREEN : YELLOW);
        const auto* punti = testo_a(*e.host, std::to_string(v[i].punti), destra ? 596 : 250, y);
        ASSERT_NE(punti, nullptr);
        EXPECT_EQ(punti->colour, WHITE);
    }
    const auto* g = testo_a(*e.host, " Classifica alla 4° giornata ", 100, 430);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->font, TRIPLEX_FONT);
    EXPECT_EQ(g->size, 4);
    EXPECT_EQ(g->colour, YELLOW);
    // These three belong to the framed table, so finding one would mean that the wrong screen was
    // drawn.
    EXPECT_EQ(prova::trova_testo(*e.host, " Campionato : prova "), nullptr);
    EXPECT_EQ(prova::trova_testo(*e.host, "PUNTI"), nullptr);
    EXPECT_EQ(prova::trova_testo(*e.host, "SQUADRE"), nullptr);
}

// Colour of the first text drawn at the start of a table row, where the name stands; row 0 is at y
// 50 and each next one 15 lower. A row that was not drawn gives -1, which matches no expected
// colour.
int colore_riga(const headless::HeadlessHost& h, int riga)
{
    for (const auto& t : h.texts())
        if (t.x == 20 && t.y == 50 + 15 * riga)
            return t.colour;
    return -1;
}

// In the complete table the colour changes when the points do: 30, 30 yellow, 28 red, 25, 25
// yellow, 20 red. It marks runs of level teams, not odd and even rows.
TEST(Tabella, RowColoursOfTheCompleteTable)
{
    struct Caso {
        const char* che_cosa;
        const char* tasto;
        int evidenziata;  // row, or -1
        std::vector<int> colori;
    };
    // In the second case C turns black but still counts as a run of its own, so D and E stay
    // yellow and F red. In the third, nobody has any wins, so the order must not change for E to
    // be found black in row 4.
    const int Y = YELLOW, R = LIGHTRED, N = BLACK;
    const Caso casi[] = {
        {"runs of equal points alternate", "1", -1, {Y, Y, R, Y, Y, R}},
        {"the highlighted team is black", "1", 2, {Y, Y, N, Y, Y, R}},
        {"other criteria are all yellow", "4", 4, {Y, Y, Y, Y, N, Y}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.che_cosa);
        std::vector<Squadra> v = {{"A", 30}, {"B", 30}, {"C", 28}, {"D", 25}, {"E", 25}, {"F", 20}};
        if (c.evidenziata >= 0)
            v[static_cast<size_t>(c.evidenziata)].evidenza = true;
        Esito e = classifica_su(v, std::string("key 2\nkey ") + c.tasto + "\nkey x\n");
        for (int r = 0; r < 6; r++)
            EXPECT_EQ(colore_riga(*e.host, r), c.colori[static_cast<size_t>(r)]) << "row " << r;
    }
}

TEST(Tabella, EveryColumnInItsPlace)
{
    azzera_memoria_programma();
    // The counters have to be written after the preparation, which clears them, and before the
    // command, so this run does not go through classifica_su.
    auto h = headless::run_script("key 2\nkey 6\nkey x\n", [] {
        prepara({{"Tredicilunghi", 0}});
        // Every counter its own value, so that each column shows which field it took.
        for (int c = 0; c < CONTATORI_RECORD; c++)
            scrivi_contatore(record[0], c, static_cast<int16_t>(c == 8 ? 0 : 10 + c));
        // Written after the loop so that it holds whatever the loop stored, and negative so that
        // its text cannot be confused with a counter's.
        record[0].media_inglese = -4;
        return classifica(1);
    });
    // Expected values are read back from the record by field name, so the test does not depend on
    // the order in which the counters are numbered. With one team, no sort can move it away from
    // index 0.
    const RecordSquadra& r = record[0];
    struct Col {
        int x, valore;
    };
    // The points, then the same six values three times: overall, at home and away.
    const Col col[] = {
        {130, r.punti},       {155, r.giocate},         {177, r.vinte},        {202, r.pareggiate},
        {225, r.perse},       {250, r.gol_fatti},       {275, r.gol_subiti},   {300, r.giocate_casa},
        {323, r.vinte_casa},  {346, r.pareggiate_casa}, {371, r.perse_casa},   {394, r.fatti_casa},
        {418, r.subiti_casa}, {445, r.giocate_fuori},   {466, r.vinte_fuori},  {491, r.pareggiate_fuori},
        {515, r.perse_fuori}, {538, r.fatti_fuori},     {561, r.subiti_fuori},
    };
    for (const Col& c : col) {
        const auto* t = testo_a(*h, std::to_string(c.valore), c.x, 50);
        ASSERT_NE(t, nullptr) << "column at x " << c.x;
        EXPECT_EQ(t->font, DEFAULT_FONT);
        EXPECT_EQ(t->colour, YELLOW);
    }
    EXPECT_NE(testo_a(*h, "-4", 590, 50), nullptr);
    // The name has 13 characters and the column holds 12, so the last "i" is cut.
    EXPECT_NE(testo_a(*h, "Tredicilungh", 20, 50), nullptr);
    EXPECT_EQ(prova::trova_testo(*h, "Tredicilunghi"), nullptr);
    // The home and away points are not shown.
    EXPECT_EQ(prova::trova_testo(*h, std::to_string(r.punti_casa)), nullptr);
    // Each counter has a value of its own, so finding this number in the texts would mean that the
    // field had been drawn.
    EXPECT_EQ(prova::trova_testo(*h, std::to_string(r.punti_fuori)), nullptr);
}

// Zero takes a plus sign as well. The teams are given in order of points, so they stay in rows 50,
// 65 and 80.
TEST(Tabella, EnglishAverageAlwaysSigned)
{
    Esito e = classifica_su({{"A", 9, 3}, {"B", 6, 0}, {"C", 3, -5}}, "key 2\nkey 1\nkey x\n");
    EXPECT_NE(testo_a(*e.host, "+3", 590, 50), nullptr);
    EXPECT_NE(testo_a(*e.host, "+0", 590, 65), nullptr);
    EXPECT_NE(testo_a(*e.host, "-5", 590, 80), nullptr);
}

// A name of 13 characters: cut in the table, whole in the list and the chart.
TEST(Tabella, LongNameCutOnlyInTheTable)
{
    const std::vector<Squadra> v = {{"Abcdefghijklm", 3}, {"B", 1}};
    // The same team goes through the three views in turn; the cut is made for the table's text
    // alone and must not reach the name in the record.
    Esito t = classifica_su(v, "key 2\nkey 1\nkey x\n");
    EXPECT_NE(testo_a(*t.host, "Abcdefghijkl", 20, 50), nullptr);
    EXPECT_EQ(prova::trova_testo(*t.host, "Abcdefghijklm"), nullptr);
    Esito l = classifica_su(v, "key 2\nkey 0\nkey x\n");
    EXPECT_NE(testo_a(*l.host, "Abcdefghijklm", 2, 50), nullptr);
    Esito g = classifica_su(v, "key 1\nkey x\n");
    EXPECT_NE(prova::trova_testo(*g.host, "Abcdefghijklm 3"), nullptr);
}

// A key that is no criterion still gets the frame but no label, as "9" and "F2" show. Esc is the
// odd one: the rows are drawn without the frame, so the menu's font stays current and the matchday
// line moves to x 100.
TEST(Tabella, BottomLinesByKey)
{
    struct Caso {
        const char* tasto;
        bool cornice;
        const char* etichetta;  // or nullptr
        int x_giornata, font;
    };
    const Caso casi[] = {
        {"1", true, "PUNTI", 210, DEFAULT_FONT},           {"2", true, "GOAL FATTI", 210, DEFAULT_FONT},
        {"3", true, "GOAL SUBITI", 210, DEFAULT_FONT},     {"4", true, "PARTITE VINTE", 210, DEFAULT_FONT},
        {"5", true, "PARTITE PERSE", 210, DEFAULT_FONT},   {"6", true, "PARTITE PAREGGIATE", 210, DEFAULT_FONT},
        {"7", true, "DIFFERENZA RETI", 210, DEFAULT_FONT}, {"9", true, nullptr, 210, DEFAULT_FONT},
        {"F2", true, nullptr, 210, DEFAULT_FONT},          {"Esc", false, nullptr, 100, TRIPLEX_FONT},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tasto);
        Esito e = classifica_su(sei, std::string("key 2\nkey ") + c.tasto + "\nkey x\n", 2);
        const auto* g = testo_a(*e.host, " Classifica alla 2° giornata ", c.x_giornata, 430);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->colour, YELLOW);
        EXPECT_EQ(g->font, c.font);
        // Size 1 here even without the frame; only the list of digit 0 writes this line at size 4.
        EXPECT_EQ(g->size, 1);
        const auto* campionato = testo_a(*e.host, " Campionato : prova ", 10, 460);
        EXPECT_EQ(campionato != nullptr, c.cornice);
        // Checked only if present, since Esc draws no such line and the pointer is then null.
        if (campionato) {
            EXPECT_EQ(campionato->colour, BLACK);
        }
        EXPECT_EQ(prova::trova_testo(*e.host, "SQUADRE") != nullptr, c.cornice);
        if (c.etichetta) {
            const auto* l = testo_a(*e.host, c.etichetta, 220, 445);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->colour, WHITE);
        }
        int etichette = 0;
        // Counted by place and not by words, so that a wrong label is noticed also for the keys
        // that should have none.
        for (const auto& t : e.host->texts())
            etichette += t.x == 220 && t.y == 445;
        EXPECT_EQ(etichette, c.etichetta ? 1 : 0);
        // Rows in the font the screen left current: the frame's, or the menu's.
        int righe = 0;
        for (const auto& t : e.host->texts())
            if (t.utf8 == "Bari" && t.x == 20) {
                EXPECT_EQ(t.font, c.font);
                righe++;
            }
        // Exactly one row for the team, whatever the key, so the rows are drawn even without a
        // criterion.
        EXPECT_EQ(righe, 1);
    }
}

// Keys that are not a criterion show the records in the order they had.
TEST(Tabella, NoCriterionNoReordering)
{
    for (const char* tasto : {"9", "G", "P", "Esc"}) {
        SCOPED_TRACE(tasto);
        Esito e = classifica_su(sei, std::string("key 2\nkey ") + tasto + "\nkey x\n");
        // Arezzo, first in the list with 10 points, stands in the first row, and Fano in the
        // sixth, at 50 + 15 * 5 = 125. Afterwards Bari stays ahead of Empoli because it came first
        // in the list.
        EXPECT_NE(testo_a(*e.host, "Arezzo", 20, 50), nullptr);
        EXPECT_NE(testo_a(*e.host, "Fano", 20, 125), nullptr);
        // After the table the points alone order them, ties as they stood.
        EXPECT_EQ(ordine(6), (std::vector<std::string>{"Bari", "Empoli", "Doria", "Como", "Arezzo", "Fano"}));
    }
}

// The closing sort by points keeps level teams in the order of the table just shown, so the
// criterion chosen has an effect after the command ends.
TEST(Tabella, AfterGoalsScoredTeamsLevelOnPointsKeepTheGoalsOrder)
{
    // Bari and Empoli have 30 points; Bari scored more, Empoli has the better average.
    Esito e = classifica_su(sei, "key 2\nkey 2\nkey x\n");
    // By goals the order is 9, 6, 4, 3, 2, 1: Bari is first and Empoli, with 2, fifth, at 50 + 15
    // * 4 = 110.
    EXPECT_NE(testo_a(*e.host, "Bari", 20, 50), nullptr);
    EXPECT_NE(testo_a(*e.host, "Empoli", 20, 110), nullptr);
    EXPECT_EQ(ordine(6), (std::vector<std::string>{"Bari", "Empoli", "Doria", "Como", "Arezzo", "Fano"}));
    // The second run starts again from sei, and with the complete table the better average puts
    // Empoli before Bari.
    classifica_su(sei, "key 2\nkey 1\nkey x\n");
    EXPECT_EQ(ordine(6), (std::vector<std::string>{"Empoli", "Bari", "Doria", "Como", "Arezzo", "Fano"}));
}

TEST(Tabella, FrameOfTheTable)
{
    // The frame is drawn on its own, without teams or keys, so each text found belongs to it.
    auto h = headless::run_script("", [] {
        classe();
        return 0;
    });
    std::vector<int> righe;
    for (const auto& t : h->texts())
        if (t.x == 10 && t.colour == WHITE) {
            EXPECT_EQ(t.font, DEFAULT_FONT);
            // Measured on the program's own bytes, one for each character; in UTF-8 the
            // box-drawing signs take several bytes and the length would differ.
            EXPECT_EQ(t.bytes.size(), 77u);
            righe.push_back(t.y);
        }
    // One line every 8 pixels from y 1 to y 401, which makes 51 with no gap. The comparison is
    // also one of order, so they must be drawn from top to bottom.
    std::vector<int> attese = {1, 9, 17, 25, 33, 41};
    for (int y = 49; y <= 401; y += 8)
        attese.push_back(y);
    EXPECT_EQ(righe, attese);
    const auto* cima =
        prova::trova_testo(*h, "╔════════════════╦═════════════════╦═════════════════╦═════════════════╦════╗");
    ASSERT_NE(cima, nullptr);
    EXPECT_EQ(cima->y, 1);
    EXPECT_NE(testo_a(*h, "║             ╟──╫──┼──┼──┼──┼──┼──║──┼──┼──┼──┼──┼──║──┼──┼──┼──┼──┼──╢    ║", 10, 41),
              nullptr);
    EXPECT_NE(testo_a(*h, "╚═════════════╩══╩══╧══╧══╧══╧══╧══╩══╧══╧══╧══╧══╧══╩══╧══╧══╧══╧══╧══╩════╝", 10, 401),
              nullptr);
    struct Titolo {
        const char* t;
        int x;
    };
    // The titles of the column groups are written over the frame, on one row at y 15.
    for (const Titolo& t : {Titolo{"SQUADRE", 55}, Titolo{"TOTALE", 198}, Titolo{"CASA", 353}, Titolo{"FUORI", 496},
                            Titolo{"M/I", 592}}) {
        const auto* e = testo_a(*h, t.t, t.x, 15);
        ASSERT_NE(e, nullptr) << t.t;
        EXPECT_EQ(e->colour, RED);
    }
    // Letters are collected in the order drawn, each with its x, so a swapped pair shows even if
    // the right letters are all there.
    std::string lettere;
    std::vector<int> xs;
    for (const auto& t : h->texts())
        if (t.y == 35 && t.colour == GREEN) {
            lettere += t.utf8;
            xs.push_back(t.x);
        }
    // A P for the points, then GVNPFS for each of the three groups: 19 letters for the 19 number
    // columns, each a few pixels to the right of where its numbers start.
    EXPECT_EQ(lettere, "PGVNPFSGVNPFSGVNPFS");
    EXPECT_EQ(xs, (std::vector<int>{135, 159, 183, 206, 230, 255, 278, 302, 326, 351, 375, 400, 422, 446, 469, 495, 519,
                                    543, 566}));
}

}  // namespace
