// Views and printed reports in the real program, from its start: the
// championship made through "Gestione Camp." and its results typed in
// through "Risultati", then "Visualizza" and "Stampa" used as a person would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/programma.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/headless/script.h"
#include "platform/printer_device.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/foglio_classifica.h"
#include "support/golden.h"
#include "support/programma.h"

namespace {

using prova::chiusura_classifica;
using prova::testata_classifica;

// LIGAR_SHOTS_DIR asks for the pictures of the runs, to look at them.
headless::Options opzioni(int stampante = plat::PRN_READY, bool lavori_falliti = false)
{
    headless::Options o;
    if (const char* d = std::getenv("LIGAR_SHOTS_DIR"))
        o.shots_dir = d;
    o.printer_status = stampante;
    o.printer_fails = lavori_falliti;
    return o;
}

// Matchday after matchday through "1) Giornata Completa", accepting the
// matchday the program proposes; "N.V." goes in as its marker key.
std::string script_risultati(const std::vector<std::vector<std::string>>& giornate)
{
    std::string s = "key R\n";
    for (const auto& g : giornate) {
        s += "key 1\nkey Enter\n";
        for (const std::string& r : g) {
            if (r == "N.V.") {
                s += "key n\n";
            } else {
                auto t = r.find('-');
                s += "type " + r.substr(0, t) + "\nkey Enter\ntype " + r.substr(t + 1) + "\nkey Enter\n";
            }
            s += "key s\n";
        }
    }
    return s + "key Esc\n";
}

// Six teams at 15 points a win, nine matchdays of ten played: Aurora wins
// every match it plays (105 points) but the two with Dinamo, which are void;
// Dinamo wins at home and draws away, so its English average is 0.
std::string sei_squadre()
{
    prova::NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo San Giovanni", "Castello", "Dinamo", "Empoli", "Faenza"};
    c.punti = 15;
    c.giornate = prova::andata_completa(6);
    return prova::script_nuovo_campionato(c) + script_risultati({
                                                   {"2-0", "0-0", "1-1"},
                                                   {"0-1", "1-0", "3-1"},
                                                   {"N.V.", "3-1", "0-0"},
                                                   {"0-1", "1-1", "1-2"},
                                                   {"2-0", "1-2", "1-0"},
                                                   {"0-1", "3-1", "1-0"},
                                                   {"2-0", "1-1", "1-2"},
                                                   {"N.V.", "1-2", "3-1"},
                                                   {"2-0", "1-0", "0-0"},
                                               });
}

const std::string intestazione = std::string(26, ' ') + "*** LIGAR V 4.3 ***" + std::string(34, ' ') + "\n\r\n\r";
const std::string congedo = "\n\rStampato con LIGAR V 4.3\n\r\f";

const std::string elenco =
    intestazione +
    "\n\rSquadre partecipanti :\r\n\n\rAurora\n\rBorgo San Giovanni\n\rCastello\n\rDinamo\n\rEmpoli\n\r"
    "Faenza\n\r";

const std::string campionato =
    intestazione +
    "\n\r1° Giornata\n\r\n\rAurora- Faenza 2-0\n\rBorgo San Giovanni- Empoli 0-0\n\rCastello- Dinamo 1-1\n\r"
    "\n\r2° Giornata\n\r\n\rEmpoli- Aurora 0-1\n\rDinamo- Faenza 1-0\n\rCastello- Borgo San Giovanni 3-1\n\r"
    "\n\r3° Giornata\n\r\n\rAurora- Dinamo N.V.\n\rEmpoli- Castello 3-1\n\rFaenza- Borgo San Giovanni 0-0\n\r"
    "\n\r4° Giornata\n\r\n\rCastello- Aurora 0-1\n\rBorgo San Giovanni- Dinamo 1-1\n\rFaenza- Empoli 1-2\n\r"
    "\n\r5° Giornata\n\r\n\rAurora- Borgo San Giovanni 2-0\n\rCastello- Faenza 1-2\n\rDinamo- Empoli 1-0\n\r"
    "\n\r6° Giornata\n\r\n\rFaenza- Aurora 0-1\n\rEmpoli- Borgo San Giovanni 3-1\n\rDinamo- Castello 1-0\n\r"
    "\n\r7° Giornata\n\r\n\rAurora- Empoli 2-0\n\rFaenza- Dinamo 1-1\n\rBorgo San Giovanni- Castello 1-2\n\r"
    "\n\r8° Giornata\n\r\n\rDinamo- Aurora N.V.\n\rCastello- Empoli 1-2\n\rBorgo San Giovanni- Faenza 3-1\n\r"
    "\n\r9° Giornata\n\r\n\rAurora- Castello 2-0\n\rDinamo- Borgo San Giovanni 1-0\n\rEmpoli- Faenza 0-0\n\r"
    "\n\r10° Giornata\n\r\n\rBorgo San Giovanni- Aurora \n\rFaenza- Castello \n\rEmpoli- Dinamo \n\r";

const std::string giornata_10 =
    intestazione + "10° Giornata\n\r\n\rBorgo San Giovanni-Aurora \n\rFaenza-Castello \n\rEmpoli-Dinamo \n\r";

// Never saved, so no file name. No standings display has reordered the
// records, which still stand in the order the teams were entered: the sheet
// is by points alone, the two level teams in that order.
const std::string classifica = intestazione + "\n\rCampionato di calcio :  \n\r\n\rClassifica alla 9° giornata\n\r" +
                               testata_classifica +
                               "║Aurora      105│7 │ 7│  0│  0│11│ 0│4 │ 4│  0│  0│ 8│ 0│3 │ 3│  0│  0│ 3│ 0│+42║\n\r"
                               "║Dinamo      63│7 │ 4│  3│  0│ 7│ 3│4 │ 4│  0│  0│ 4│ 0│3 │ 0│  3│  0│ 3│ 3│ +0║\n\r"
                               "║Empoli      62│9 │ 4│  2│  3│10│ 8│4 │ 2│  1│  1│ 6│ 3│5 │ 2│  1│  2│ 4│ 5│ -3║\n\r"
                               "║Castello    31│9 │ 2│  1│  6│ 9│14│5 │ 1│  1│  3│ 6│ 7│4 │ 1│  0│  3│ 3│ 7│-48║\n\r"
                               "║Borgo San G 18│9 │ 1│  3│  5│ 7│13│4 │ 1│  2│  1│ 5│ 4│5 │ 0│  1│  4│ 2│ 9│-47║\n\r"
                               "║Faenza      18│9 │ 1│  3│  5│ 5│11│4 │ 0│  2│  2│ 2│ 4│5 │ 1│  1│  3│ 3│ 7│-47║\n\r" +
                               chiusura_classifica;

std::string stampato(headless::HeadlessHost& h) { return plat::cp437_to_utf8(h.capture_printer().bytes()); }

TEST(StampaProgramma, TheFourReportsAndEscByteForByte)
{
    auto h = prova::esegui(sei_squadre() +
                               "key S\nshot stampa_menu\nkey 1\n"
                               "key S\nkey 2\n"
                               "key S\nkey 3\nkey Backspace\ntype 10\nkey Enter\n"
                               "key S\nkey 4\n"
                               "key S\nkey Esc\nshot stampa_dopo\n",
                           opzioni());
    EXPECT_EQ(h->capture_printer().jobs(), 5);
    EXPECT_EQ(stampato(*h),
              elenco + congedo + campionato + congedo + giornata_10 + congedo + classifica + congedo + congedo);
    ASSERT_NE(prova::trova_testo(*h, "4) Classifica"), nullptr);
    const auto* voce = prova::trova_testo(*h, "ESC) Per uscire");
    ASSERT_NE(voce, nullptr);
    EXPECT_EQ(voce->x, 380);
    EXPECT_EQ(voce->y, 230);
    EXPECT_EQ(voce->colour, WHITE);
    // The menu in its magenta panel; after Esc the main screen as it was.
    const auto* menu = h->shot("stampa_menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(prova::pixel(*menu, 600, 150), MAGENTA);
    const auto* dopo = h->shot("stampa_dopo");
    ASSERT_NE(dopo, nullptr);
    EXPECT_EQ(prova::confronta_golden("principale", dopo->pixels.data()), "");
}

TEST(StampaProgramma, SingleMatchdayProposesTheFirst)
{
    auto h = prova::esegui(sei_squadre() + "key S\nkey 3\nkey Enter\n", opzioni());
    std::string atteso =
        intestazione +
        "1° Giornata\n\r\n\rAurora-Faenza 2-0\n\rBorgo San Giovanni-Empoli 0-0\n\rCastello-Dinamo 1-1\n\r";
    EXPECT_EQ(stampato(*h), atteso + congedo);
}

// The rows of each printed standings sheet, by team name.
std::vector<std::vector<std::string>> righe_classifiche(const std::string& stampa)
{
    std::vector<std::vector<std::string>> fogli;
    size_t a = 0;
    while ((a = stampa.find("Classifica alla ", a)) != std::string::npos) {
        fogli.emplace_back();
        size_t fine = stampa.find("╚", a);
        for (size_t r = stampa.find("\n\r║", a); r < fine; r = stampa.find("\n\r║", r + 1)) {
            size_t inizio = r + std::string("\n\r║").size();
            std::string nome = stampa.substr(inizio, 11);
            nome.erase(nome.find_last_not_of(' ') + 1);
            if (nome != " SQUADRE" && !nome.empty())
                fogli.back().push_back(nome);
        }
        a = fine;
    }
    return fogli;
}

// The sample championship was saved in the order of a standings display
// that came before its last results: loaded as it is, its sheet is by
// points. After a table by goals scored the level teams stand by goals, and
// a penalty that sends the leader to the bottom is printed where it puts him.
TEST(StampaProgramma, StandingsAfterALoadAndAPenaltyInTheOrderOfTheLastCriterion)
{
    prova::CartellaTemporanea cartella;
    for (const char* e : {".rsl", ".cal", ".rec"})
        prova::scrivi_file(std::string("esempio") + e,
                           prova::leggi_file(std::string(LIGAR_SOURCE_DIR) + "/data/esempio/esempio" + e));
    auto h = prova::esegui(
        "key f\nkey 1\nkey Enter\nkey S\nkey 4\n"
        "key C\nkey 2\nkey 2\nkey x\nkey S\nkey 4\n"
        "key R\nkey 5\ntype 1\nkey Enter\ntype 20\nkey Enter\nkey n\nkey Esc\nkey S\nkey 4\n",
        opzioni());
    EXPECT_STREQ(file, "esempio");
    auto fogli = righe_classifiche(stampato(*h));
    ASSERT_EQ(fogli.size(), 3u);
    using Righe = std::vector<std::string>;
    EXPECT_EQ(fogli[0], (Righe{"Castelverde", "Borgo Nuovo", "Pietralata", "Ponte Rotto", "San Rocco", "Montefiore",
                               "Villa Alta", "Casalbruno"}));
    // Pietralata and Ponte Rotto have 10 points each, Ponte Rotto 10 goals to 7.
    EXPECT_EQ(fogli[1], (Righe{"Castelverde", "Borgo Nuovo", "Ponte Rotto", "Pietralata", "San Rocco", "Montefiore",
                               "Villa Alta", "Casalbruno"}));
    EXPECT_EQ(fogli[2], (Righe{"Borgo Nuovo", "Ponte Rotto", "Pietralata", "San Rocco", "Montefiore", "Villa Alta",
                               "Casalbruno", "Castelverde"}));
    EXPECT_NE(stampato(*h).find("║Castelverde -1│8 │"), std::string::npos);
}

// A round of the second championship not entered yet prints empty lines,
// not the away teams the first championship left in the calendar.
TEST(StampaProgramma, AMatchdayNotEnteredAfterASecondChampionship)
{
    prova::NuovoCampionato primo;
    primo.squadre = {"Aosta", "Bari", "Cosenza", "Dolo"};
    primo.giornate = prova::andata_completa(4);
    prova::NuovoCampionato secondo;
    secondo.squadre = {"Pisa", "Roma", "Siena", "Terni"};
    secondo.giornate = prova::andata_completa(4);
    secondo.giornate.resize(1);
    secondo.campionato_in_memoria = true;
    auto h = prova::esegui(prova::script_nuovo_campionato(primo) + prova::script_nuovo_campionato(secondo) +
                               "key S\nkey 3\nkey Backspace\ntype 2\nkey Enter\n",
                           opzioni());
    EXPECT_STREQ(squadre[0], "Pisa");
    EXPECT_EQ(stampato(*h), intestazione + "2° Giornata\n\r\n\r- \n\r- \n\r" + congedo);
}

TEST(StampaProgramma, APrinterNotReadyIsTriedAgainOrGivenUp)
{
    prova::NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo", "Castello", "Dinamo"};
    c.giornate = prova::andata_completa(4);
    std::string campionato4 = prova::script_nuovo_campionato(c);
    for (int stato : {plat::PRN_NOT_BUSY | plat::PRN_IO_ERROR, plat::PRN_READY | plat::PRN_OUT_OF_PAPER}) {
        SCOPED_TRACE(stato);
        // "s" checks again and the printer is still not there; "n" gives up.
        auto h = prova::esegui(campionato4 + "key S\nkey s\nkey n\nshot rinuncia\n", opzioni(stato));
        EXPECT_EQ(prova::conta_testi(*h, "Stampante non disponibile"), 2);
        EXPECT_EQ(prova::conta_testi(*h, "Vuoi riprovare s/n"), 2);
        const auto* m = prova::trova_testo(*h, "Vuoi riprovare s/n");
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->x, 380);
        EXPECT_EQ(m->y, 185);
        EXPECT_EQ(m->font, DEFAULT_FONT);
        EXPECT_EQ(m->colour, WHITE);
        EXPECT_EQ(prova::trova_testo(*h, "1) Elenco squadre"), nullptr);
        EXPECT_EQ(h->capture_printer().jobs(), 0);
        EXPECT_TRUE(h->capture_printer().bytes().empty());
        // Back at the main menu: the area is brown again and the menu answers.
        const auto* s = h->shot("rinuncia");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(prova::pixel(*s, 500, 180), BROWN);
    }
    // Switched on while the question waits: "s" finds it ready.
    auto h = prova::esegui(campionato4 + "key S\nprinter ready\nkey s\nkey 1\n", opzioni(plat::PRN_TIMEOUT));
    EXPECT_EQ(prova::conta_testi(*h, "Stampante non disponibile"), 1);
    EXPECT_EQ(h->capture_printer().jobs(), 1);
    EXPECT_EQ(stampato(*h),
              intestazione + "\n\rSquadre partecipanti :\r\n\n\rAurora\n\rBorgo\n\rCastello\n\rDinamo\n\r" + congedo);
}

// A printer that takes its time: the first look says at once that it is not
// there, the next one never answers, the one after that finds it ready. The
// question's answer counts while the printer is being asked again: a second
// "s" is the retry already under way, "n" gives the look up and the main menu
// is back; the next "Stampa" starts afresh and prints.
TEST(StampaProgramma, TheAnswerCountsWhileThePrinterIsAskedAgain)
{
    class StampanteLenta : public plat::CapturePrinter {
    public:
        void status_ask() override { chieste++; }
        bool status_answer(int* s, unsigned /*ms*/) override
        {
            if (chieste == 2)
                return false;
            *s = chieste == 1 ? plat::PRN_TIMEOUT : plat::PRN_READY;
            return true;
        }
        void status_drop() override { lasciate.push_back(chieste); }
        int chieste = 0;
        std::vector<int> lasciate;
    };
    class HostLento : public headless::HeadlessHost {
    public:
        using HeadlessHost::HeadlessHost;
        plat::PrinterBackend& printer() override { return lenta; }
        StampanteLenta lenta;
    };
    prova::NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo"};
    c.giornate = prova::andata_completa(2);
    std::vector<headless::ScriptEvent> eventi;
    std::string errore;
    ASSERT_TRUE(headless::parse_script(
        prova::script_nuovo_campionato(c) + "key S\nshot domanda\nkey s\nkey s\nkey n\nshot rinuncia\nkey S\nkey 1\n",
        eventi, errore))
        << errore;
    HostLento h(opzioni());
    h.run(eventi, ligar_programma);
    EXPECT_EQ(prova::conta_testi(h, "Vuoi riprovare s/n"), 1);
    EXPECT_EQ(h.lenta.chieste, 3);
    EXPECT_EQ(h.lenta.lasciate, std::vector<int>{2});
    const auto* d = h.shot("domanda");
    const auto* r = h.shot("rinuncia");
    ASSERT_TRUE(d && r);
    EXPECT_EQ(prova::pixel(*d, 500, 180), BROWN);
    ASSERT_NE(prova::trova_testo(h, "1) Elenco squadre"), nullptr);
    EXPECT_GT(prova::trova_testo(h, "1) Elenco squadre")->t, prova::momento(h, "rinuncia"));
    EXPECT_EQ(h.lenta.jobs(), 1);
    EXPECT_EQ(plat::cp437_to_utf8(h.lenta.bytes()),
              intestazione + "\n\rSquadre partecipanti :\r\n\n\rAurora\n\rBorgo\n\r" + congedo);
}

TEST(StampaProgramma, AJobNotDeliveredIsSaidOnTheScreen)
{
    prova::NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo"};
    c.giornate = prova::andata_completa(2);
    auto h = prova::esegui(prova::script_nuovo_campionato(c) + "key S\nkey 1\nshot non_riuscita\nkey x\nshot dopo\n",
                           opzioni(plat::PRN_READY, true));
    EXPECT_EQ(h->capture_printer().jobs(), 1);
    const auto* m = prova::trova_testo(*h, "Stampa non riuscita !!");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, 380);
    ASSERT_NE(prova::trova_testo(*h, "Premi un tasto"), nullptr);
    const auto* s = h->shot("non_riuscita");
    const auto* d = h->shot("dopo");
    ASSERT_TRUE(s && d);
    EXPECT_EQ(prova::pixel(*s, 500, 265), MAGENTA);
    EXPECT_EQ(prova::pixel(*d, 500, 265), BROWN);
}

// The real device backend on a device that takes nothing: the reason it gives
// is on the screen, wrapped to the panel.
TEST(StampaProgramma, AFullDeviceGivesItsReasonOnTheScreen)
{
    class HostDispositivo : public headless::HeadlessHost {
    public:
        using HeadlessHost::HeadlessHost;
        plat::PrinterBackend& printer() override { return pieno_; }

    private:
        plat::DevicePrinter pieno_{"/dev/full"};
    };
    prova::NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo"};
    c.giornate = prova::andata_completa(2);
    std::vector<headless::ScriptEvent> eventi;
    std::string errore;
    ASSERT_TRUE(headless::parse_script(prova::script_nuovo_campionato(c) + "key S\nkey 4\nkey x\n", eventi, errore))
        << errore;
    HostDispositivo h(opzioni());
    h.run(eventi, ligar_programma);
    ASSERT_NE(prova::trova_testo(h, "Stampa non riuscita !!"), nullptr);
    const auto* r1 = prova::trova_testo(h, "/dev/full: carta esaurita o");
    const auto* r2 = prova::trova_testo(h, "spazio finito");
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->y, 185);
    EXPECT_EQ(r2->y, 200);
    EXPECT_EQ(r1->colour, YELLOW);
}

TEST(StampaProgramma, WithoutAChampionshipNothingIsPrinted)
{
    auto h = prova::esegui("key S\nkey x\nshot dopo\n", opzioni());
    const auto* m = prova::trova_testo(*h, "Nessun dato in memoria !!!");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, 373);
    EXPECT_EQ(m->y, 200);
    EXPECT_EQ(m->font, TRIPLEX_FONT);
    EXPECT_EQ(m->colour, GREEN);
    EXPECT_EQ(h->capture_printer().jobs(), 0);
    const auto* dopo = h->shot("dopo");
    ASSERT_NE(dopo, nullptr);
    EXPECT_EQ(prova::confronta_golden("principale", dopo->pixels.data()), "");
}

// ---- Visualizza ----

// What was drawn while each round was on show: a round begins with the face
// of its title.
std::vector<std::vector<const headless::TextEvent*>> per_giornata(const headless::HeadlessHost& h,
                                                                  std::vector<std::string>& titoli)
{
    std::vector<std::vector<const headless::TextEvent*>> v;
    for (const auto& e : h.texts()) {
        if (e.colour == MAGENTA && e.y == 60 && e.utf8.find("° Giornata") != std::string::npos) {
            titoli.push_back(e.utf8);
            v.emplace_back();
        } else if (!v.empty()) {
            v.back().push_back(&e);
        }
    }
    return v;
}

TEST(VisualizzaProgramma, FiveTeamsTheirRestsAndTheSeasonsEnd)
{
    prova::NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo", "Castello", "Dinamo", "Empoli"};
    c.evidenzia = true;
    c.giornate = prova::andata_completa(5);
    std::string script = prova::script_nuovo_campionato(c) + "key V\nkey C\nkey c\nkey -\n";
    for (int k = 0; k < 10; k++)
        script += "key +\n";
    script += "key -\nkey Esc\nshot vista_dopo\n";
    auto h = prova::esegui(script, opzioni());
    std::vector<std::string> titoli;
    auto giornate = per_giornata(*h, titoli);
    ASSERT_EQ(titoli.size(), 13u);
    // "-" on the first round stays there; "+" past the tenth shows the end.
    EXPECT_EQ(titoli[0], "1° Giornata");
    EXPECT_EQ(titoli[1], "1° Giornata");
    EXPECT_EQ(titoli[11], "11° Giornata");
    EXPECT_EQ(titoli[12], "10° Giornata");
    auto andata = prova::andata_completa(5);
    for (size_t k = 1; k <= 10; k++) {
        SCOPED_TRACE(titoli[k]);
        const auto& giornata = andata[(k - 1) % 5];
        int riposa = 15;  // 1 + 2 + 3 + 4 + 5, less those who play
        for (const auto& i : giornata)
            riposa -= i.first + i.second;
        std::vector<std::string> righe;
        for (const auto* e : giornate[k])
            if (e->utf8.rfind(" RIPOSA ", 0) == 0)
                righe.push_back(e->utf8);
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_EQ(righe[0], " RIPOSA " + c.squadre[static_cast<size_t>(riposa - 1)]);
        int nomi = 0;
        for (const auto* e : giornate[k]) {
            if (e->y < 100 || e->y > 115 || (e->x != 120 && e->x != 300))
                continue;
            nomi++;
            // The highlighted team in blue, every other name in the view's brown.
            EXPECT_EQ(e->colour, e->utf8 == "Aurora " ? BLUE : BROWN) << e->utf8;
        }
        EXPECT_EQ(nomi, 4);
    }
    EXPECT_EQ(prova::conta_testi(*h, "Giornate Finite !!"), 2);  // its shadow and its face
    for (const auto* e : giornate[11])
        EXPECT_FALSE(e->y >= 100 && e->y <= 115 && e->x == 120) << e->utf8;
    // Back to the main screen after Esc.
    const auto* dopo = h->shot("vista_dopo");
    ASSERT_NE(dopo, nullptr);
    EXPECT_EQ(prova::pixel(*dopo, 500, 200), BROWN);
}

TEST(VisualizzaProgramma, ResultsAsEntered)
{
    auto h = prova::esegui(
        sei_squadre() + "key V\nkey c\nkey +\nkey +\n" + "key +\nkey +\nkey +\nkey +\nkey +\nkey +\nkey +\nkey Esc\n",
        opzioni());
    std::vector<std::string> titoli;
    auto giornate = per_giornata(*h, titoli);
    ASSERT_EQ(titoli.size(), 10u);
    auto risultati_di = [&](size_t k) {
        std::vector<std::string> v;
        for (const auto* e : giornate[k])
            if (e->x == 470) {
                EXPECT_EQ(e->colour, RED);
                v.push_back(e->utf8);
            }
        return v;
    };
    EXPECT_EQ(titoli[2], "3° Giornata");
    EXPECT_EQ(risultati_di(2), (std::vector<std::string>{"N.V.", "3-1", "0-0"}));
    // The tenth matchday has no results yet: the names alone.
    EXPECT_EQ(titoli[9], "10° Giornata");
    EXPECT_TRUE(risultati_di(9).empty());
}

TEST(VisualizzaProgramma, CapitalCDoesNothingLOpensTheCalendar)
{
    prova::NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo", "Castello", "Dinamo"};
    c.giornate = prova::andata_completa(4);
    std::string campionato4 = prova::script_nuovo_campionato(c);
    auto fermo = prova::esegui(campionato4 + "key V\nkey C\n", opzioni());
    std::vector<std::string> titoli;
    per_giornata(*fermo, titoli);
    EXPECT_TRUE(titoli.empty());
    EXPECT_EQ(fermo->end(), headless::RunEnd::Idle);
    for (const char* tasto : {"c", "L"}) {
        SCOPED_TRACE(tasto);
        auto h = prova::esegui(campionato4 + "key V\nkey C\nkey " + tasto + "\nkey Esc\n", opzioni());
        titoli.clear();
        per_giornata(*h, titoli);
        ASSERT_EQ(titoli.size(), 1u);
        EXPECT_EQ(titoli[0], "1° Giornata");
    }
}

TEST(VisualizzaProgramma, SingleMatchdayByMouse)
{
    prova::NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo", "Castello", "Dinamo"};
    c.giornate = prova::andata_completa(4);
    auto h = prova::esegui(prova::script_nuovo_campionato(c) +
                               "click 100 360\nclick 380 440\n"
                               "key Backspace\ntype 4\nkey Enter\nkey x\n",
                           opzioni());
    std::vector<std::string> titoli;
    auto giornate = per_giornata(*h, titoli);
    ASSERT_EQ(titoli.size(), 1u);
    EXPECT_EQ(titoli[0], "4° Giornata");
    ASSERT_NE(prova::trova_testo(*h, "1 - 6"), nullptr);
    int nomi = 0;
    for (const auto* e : giornate[0])
        if (e->x == 120 || e->x == 300) {
            nomi++;
            EXPECT_EQ(e->colour, GREEN);
        }
    EXPECT_EQ(nomi, 4);
}

}  // namespace
