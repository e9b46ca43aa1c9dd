// The championship ligar-calendario writes is the one the program would have
// made: loaded through "Files", "1) Carica", a matchday entered and saved, its
// three files are byte for byte those of the same first leg clicked through
// the program's own set-up and round entry, mirrored by the program, given
// the same matchday and saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/ligar_calendario.h"
#include "support/programma.h"

namespace {

namespace fs = std::filesystem;

const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";

// Matchday 1 from the main menu, every match given a score of its own.
std::string prima_giornata(int n)
{
    std::string s = "key R\nkey 1\nkey Enter\n";
    for (int m = 0; m < n / 2; m++)
        s += "type " + std::to_string(m % 4) + "\nkey Enter\ntype " + std::to_string((m + 1) % 3) +
             "\nkey Enter\nkey s\n";
    return s + "key Esc\n";
}

std::string tre_file(const std::string& base)
{
    return prova::leggi_file(base + ".rsl") + "|" + prova::leggi_file(base + ".cal") + "|" +
           prova::leggi_file(base + ".rec");
}

struct Caso {
    int n;
    int punti;
    int evidenziata;   // index in the list, or -1
    const char* seme;  // nullptr: the list order
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.n << " teams, " << c.punti << " points a win";
    if (c.evidenziata >= 0)
        *os << ", team " << c.evidenziata + 1 << " highlighted";
    if (c.seme)
        *os << ", seed " << c.seme;
}

class Identita : public ::testing::TestWithParam<Caso> {};

TEST_P(Identita, LoadedPlayedAndSavedItIsTheClickedChampionship)
{
    prova::CartellaTemporanea c;
    const Caso& caso = GetParam();
    const std::vector<std::string> nomi = prova::nomi_squadre(caso.n);
    fs::create_directory("comando");
    fs::create_directory("clic");

    fs::current_path("comando");
    std::vector<std::string> argomenti{"camp", "--squadre", "-", "--punti", std::to_string(caso.punti)};
    if (caso.evidenziata >= 0)
        argomenti.insert(argomenti.end(), {"--evidenzia", nomi[static_cast<size_t>(caso.evidenziata)]});
    if (caso.seme)
        argomenti.insert(argomenti.end(), {"--seme", caso.seme});
    auto e = prova::ligar_calendario(argomenti, prova::elenco(nomi));
    ASSERT_EQ(e.stato, 0) << e.errori;
    const std::string scritti = tre_file("camp");

    // What the user would click: the rows as the list shows them, and the
    // first leg as the command made it.
    prova::Caricato k = prova::carica("camp");
    ASSERT_EQ(k.esito, CAMPIONATO_OK);
    prova::NuovoCampionato nc;
    for (int i = 0; i < caso.n; i++)
        nc.squadre.push_back(squadre[i]);
    nc.punti = caso.punti;
    nc.evidenzia = record[0].evidenza != 0;
    EXPECT_EQ(nc.evidenzia, caso.evidenziata >= 0);
    for (int g = 0; g < giornate_totali(caso.n) / 2; g++) {
        prova::Giornata giornata;
        for (const prova::Partita& p : k.giornate[static_cast<size_t>(g)])
            giornata.push_back({p.first + 1, p.second + 1});
        nc.giornate.push_back(giornata);
    }

    auto caricato =
        prova::esegui("key f\nkey 1\nkey Enter\n" + prima_giornata(caso.n) + "key f\nkey 2\nkey Enter\n" + ESCI);
    EXPECT_EQ(caricato->idle_reason(), "");
    EXPECT_EQ(caricato->exit_code(), 0);
    fs::current_path("../clic");
    auto cliccato = prova::esegui(prova::script_nuovo_campionato(nc) + prima_giornata(caso.n) +
                                  "key f\nkey 2\ntype camp\nkey Enter\n" + ESCI);
    EXPECT_EQ(cliccato->idle_reason(), "");
    EXPECT_EQ(cliccato->exit_code(), 0);

    const std::string da_clic = tre_file("camp");
    fs::current_path("../comando");
    EXPECT_EQ(tre_file("camp"), da_clic);
    EXPECT_NE(tre_file("camp"), scritti) << "the matchday was saved";
    // The matchday counted: every team of round 1 has played once.
    prova::Caricato dopo = prova::carica("camp");
    ASSERT_EQ(dopo.esito, CAMPIONATO_OK);
    int giocate = 0;
    for (int i = 0; i < caso.n; i++)
        giocate += record[i].giocate;
    EXPECT_EQ(giocate, 2 * (caso.n / 2));
}

INSTANTIATE_TEST_SUITE_P(Squadre, Identita,
                         ::testing::Values(Caso{4, 3, -1, nullptr}, Caso{5, 2, 2, nullptr}, Caso{11, 3, 10, "5"},
                                           Caso{20, 3, -1, "99"}, Caso{20, 15, 0, nullptr}));

// "Calendario automatico ?" answered "s" in the program's own set-up: the
// saved files are byte for byte those ligar-calendario writes for the same
// teams in the same order, without a draw or with the draw's seed the
// program showed, for every number of teams it can draw.
TEST(Automatico, TheProgramsCalendarIsTheCommandsForEveryNumberOfTeams)
{
    prova::CartellaTemporanea c;
    fs::create_directory("comando");
    fs::create_directory("programma");
    for (int n = 2; n <= MAX_SQUADRE; n++)
        for (bool sorteggio : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (sorteggio ? " teams, drawn" : " teams"));
            prova::NuovoCampionato nc;
            nc.squadre = prova::nomi_squadre(n);
            nc.punti = 2 + n % 4;
            nc.evidenzia = n % 3 == 0;
            nc.automatico = true;
            nc.sorteggio = sorteggio;
            fs::current_path("programma");
            auto h = prova::esegui(prova::script_nuovo_campionato(nc) + "key f\nkey 2\ntype camp\nkey Enter\n" + ESCI);
            ASSERT_EQ(h->exit_code(), 0) << h->idle_reason();
            const std::string salvati = tre_file("camp");
            fs::current_path("../comando");
            std::vector<std::string> argomenti{"camp", "-s", "-", "-p", std::to_string(nc.punti), "--sovrascrivi"};
            if (nc.evidenzia)
                argomenti.insert(argomenti.end(), {"-e", nc.squadre[0]});
            const std::string prefisso = "Seme del sorteggio : ";
            const headless::TextEvent* seme = nullptr;
            for (const auto& t : h->texts())
                if (t.utf8.rfind(prefisso, 0) == 0)
                    seme = &t;
            ASSERT_EQ(seme != nullptr, sorteggio);
            if (seme)
                argomenti.insert(argomenti.end(), {"-n", seme->utf8.substr(prefisso.size())});
            auto e = prova::ligar_calendario(argomenti, prova::elenco(nc.squadre));
            ASSERT_EQ(e.stato, 0) << e.errori;
            EXPECT_EQ(tre_file("camp"), salvati);
            // The whole calendar was shown, from its first round.
            EXPECT_NE(prova::trova_testo(*h, "1\xC2\xB0 Giornata"), nullptr);
            fs::current_path("..");
        }
}

// The same, set up after another championship: one with a highlighted team
// and results in memory leaves nothing of them in the new one's files.
TEST(Automatico, AfterAnotherChampionshipTheFilesAreStillTheCommands)
{
    prova::CartellaTemporanea c;
    fs::create_directory("comando");
    fs::create_directory("programma");
    prova::NuovoCampionato prima;
    prima.squadre = {"Juventus Torino", "Bari", "Como", "Pisa"};
    prima.evidenzia = true;
    prima.automatico = true;
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(4);
    nc.automatico = true;
    nc.campionato_in_memoria = true;
    fs::current_path("programma");
    auto h = prova::esegui(prova::script_nuovo_campionato(prima) +
                           "key R\nkey 1\nkey Enter\ntype 2\nkey Enter\ntype 1\nkey Enter\nkey s\n"
                           "type 10\nkey Enter\ntype 10\nkey Enter\nkey s\nkey Esc\n" +
                           prova::script_nuovo_campionato(nc) + "key f\nkey 2\ntype camp\nkey Enter\n" + ESCI);
    ASSERT_EQ(h->exit_code(), 0) << h->idle_reason();
    const std::string salvati = tre_file("camp");
    fs::current_path("../comando");
    auto e = prova::ligar_calendario({"camp", "-s", "-", "-p", "3"}, prova::elenco(nc.squadre));
    ASSERT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(tre_file("camp"), salvati);
}

}  // namespace
