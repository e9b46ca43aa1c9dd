// The program made to end from outside: a real ligar-headless process gets a
// real SIGTERM or SIGHUP while it waits, and the work in memory is found
// afterwards as a recovery championship that loads like any other; the
// window's close button does the same outside the main menu.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "files/file_campionato.h"
#include "platform/graphics.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/programma.h"

namespace {

namespace fs = std::filesystem;

// Runs the real program on the script up to its "hold" line, sends the
// signal there, and gives back how the process ended.
int segnale_durante(const std::string& script, int segnale)
{
    prova::scrivi_file("prova.script", script + "hold 60000\n");
    const std::string traccia = "traccia.jsonl";
    fs::remove(traccia);
    pid_t p = fork();
    if (p == 0) {
        int errori = open("errori.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (errori >= 0)
            dup2(errori, 2);
        execl(LIGAR_HEADLESS, LIGAR_HEADLESS, "--script", "prova.script", "--trace", traccia.c_str(), nullptr);
        _exit(127);
    }
    bool in_attesa = false;
    for (int i = 0; i < 6000 && !in_attesa; i++) {
        in_attesa = prova::leggi_file(traccia).find("\"line\":\"hold 60000\"") != std::string::npos;
        if (!in_attesa)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(in_attesa) << "the program never reached its wait";
    kill(p, segnale);
    int stato = 0;
    waitpid(p, &stato, 0);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : 1000 + WTERMSIG(stato);
}

int16_t ns, ng, pv;

int carica(const char* base)
{
    char nome[LUNG_NOME_FILE];
    return carica_campionato(base, &ns, &ng, &pv, file, nome);
}

TEST(Recupero, SigtermInTheMainMenuSavesTheChampionshipAsARecoveryOfItsOwn)
{
    prova::CartellaTemporanea c;
    EXPECT_EQ(segnale_durante(prova::script_quattro_con_risultati(), SIGTERM), 128 + SIGTERM);
    ASSERT_EQ(carica("recupero"), CAMPIONATO_OK);
    EXPECT_EQ(ns, 4);
    EXPECT_STREQ(squadre[3], "Squadra 4");
    EXPECT_STREQ(risultati[0][0], "2-1");
    EXPECT_EQ(record[0].giocate + record[1].giocate + record[2].giocate + record[3].giocate, 4);
    char elenco[MAX_ELENCO][LUNG_FILE];
    ASSERT_EQ(elenco_campionati(elenco), 1);
    EXPECT_STREQ(elenco[0], "recupero");
}

// A logout while another copy holds the folder: the recovery is not lost
// waiting for it, but goes to the user's state folder, is said on standard
// error, and the next start says it is there.
TEST(Recupero, AtASigtermInAFolderHeldElsewhereTheRecoveryGoesToTheStateFolderAndIsSaid)
{
    prova::CartellaTemporanea c;
    const std::string stato = c.percorso() + "/stato";
    setenv("XDG_STATE_HOME", stato.c_str(), 1);
    {
        prova::AltraCopia altra;
        EXPECT_EQ(segnale_durante(prova::script_quattro_con_risultati(), SIGTERM), 128 + SIGTERM);
    }
    std::string errori = prova::leggi_file("errori.txt");
    EXPECT_NE(errori.find("ligar: la cartella dei campionati non prendeva il campionato in memoria (File in uso da "
                          "un'altra copia): salvato come \"recupero\" in " +
                          stato + "/ligar\n"),
              std::string::npos)
        << errori;
    EXPECT_FALSE(prova::esiste("recupero.cal"));
    fs::current_path(stato + "/ligar");
    EXPECT_EQ(carica("recupero"), CAMPIONATO_OK);
    EXPECT_STREQ(squadre[3], "Squadra 4");
    fs::current_path(c.percorso());

    segnale_durante("", SIGTERM);
    EXPECT_EQ(
        prova::leggi_file("errori.txt"),
        "ligar: c'\xC3\xA8 un campionato di recupero, salvato all'ultima uscita forzata, in " + stato + "/ligar\n");
    unsetenv("XDG_STATE_HOME");
}

// A logout in the middle of a round being picked: the round is left out, the
// rounds confirmed are kept, and an earlier recovery is never written over.
TEST(Recupero, SighupInTheRoundEntryKeepsTheConfirmedRoundsAndTheEarlierRecovery)
{
    prova::CartellaTemporanea c;
    prova::scrivi_file("recupero.cal", "di prima");
    EXPECT_EQ(segnale_durante(prova::script_quattro_con_risultati() + "key G\nkey 2\n" + prova::clic_squadra(2) + "\n",
                              SIGHUP),
              128 + SIGHUP);
    EXPECT_EQ(prova::leggi_file("recupero.cal"), "di prima");
    ASSERT_EQ(carica("recupero2"), CAMPIONATO_OK);
    EXPECT_EQ(ng, 0);
    EXPECT_EQ(prima_giornata_libera(4), 1);
    EXPECT_STREQ(risultati[0][1], "0-0");
}

// Nothing to keep: the championship is on the disk as it stands.
TEST(Recupero, AChampionshipAsItWasLoadedNeedsNoRecovery)
{
    prova::CartellaTemporanea c;
    EXPECT_EQ(segnale_durante(prova::script_quattro_con_risultati() + "key f\nkey 2\ntype serie\nkey Enter\n", SIGTERM),
              143);
    EXPECT_EQ(segnale_durante("key f\nkey 1\nkey Enter\n", SIGTERM), 143);
    EXPECT_FALSE(prova::esiste("recupero.cal"));
}

// The close button: in the main menu it is Esc and the exit questions come;
// in a command it keeps the work and ends the program.
TEST(Finestra, CloseInTheMenuAsksAndInACommandKeepsTheWorkAndEnds)
{
    prova::CartellaTemporanea c;
    auto menu = prova::esegui(prova::script_quattro_con_risultati() + "close\nkey n\n");
    EXPECT_EQ(prova::conta_testi(*menu, " Vuoi uscire s/n ? "), 1);
    EXPECT_EQ(menu->end(), headless::RunEnd::Idle);
    EXPECT_FALSE(prova::esiste("recupero.cal"));

    auto comando = prova::esegui(prova::script_quattro_con_risultati() + "key R\nclose\n");
    EXPECT_EQ(comando->end(), headless::RunEnd::Exited);
    EXPECT_EQ(comando->exit_code(), 0);
    ASSERT_EQ(carica("recupero"), CAMPIONATO_OK);
    EXPECT_STREQ(risultati[0][0], "2-1");
}

// What one run leaves of a round entry cut off is not the next run's: a run
// that ended in the middle of picking a round, then another that keeps a
// loaded championship of three rounds when its window is closed.
TEST(Finestra, ARoundLeftOpenByAnotherRunIsNotThisRunsToDrop)
{
    prova::CartellaTemporanea c;
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(4);
    nc.giornate = prova::andata_completa(4);
    nc.ritorno_automatico = false;
    prova::esegui(prova::script_nuovo_campionato(nc) + "key f\nkey 2\ntype tre\nkey Enter\n");
    std::string interrotto = prova::script_nuovo_campionato(nc);
    size_t dopo_la_prima = interrotto.find("key s\nkey s\n", interrotto.find("click")) + 12;
    prova::esegui(interrotto.substr(0, dopo_la_prima) + prova::clic_squadra(1) + "\n");
    auto h = prova::esegui(
        "key f\nkey 1\nkey Enter\nkey R\nkey 1\nkey Enter\n"
        "type 1\nkey Enter\ntype 0\nkey Enter\nkey s\ntype 0\nkey Enter\ntype 1\nkey Enter\nkey s\nclose\n");
    EXPECT_EQ(h->exit_code(), 0);
    ASSERT_EQ(carica("recupero"), CAMPIONATO_OK);
    EXPECT_EQ(prima_giornata_libera(4), 3);
    EXPECT_STREQ(risultati[0][1], "0-1");
}

}  // namespace

namespace {

const std::string VECCHI = std::string(LIGAR_SOURCE_DIR) + "/tests/files/vecchi/";
const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";

void copia_cinque(const std::string& come)
{
    for (const char* e : {".rsl", ".cal", ".rec"})
        prova::scrivi_file(come + e, prova::leggi_file(VECCHI + "cinque" + e));
}

void invecchia(const std::string& nome, int giorni)
{
    fs::last_write_time(nome, fs::file_time_type::clock::now() - std::chrono::hours(24 * giorni));
}

// "del GG/MM alle HH:MM" of a file, as the local clock told it.
std::string quando(const std::string& nome)
{
    struct stat st;
    EXPECT_EQ(stat(nome.c_str(), &st), 0);
    struct tm t {};
    localtime_r(&st.st_mtime, &t);
    char s[32];
    std::snprintf(s, sizeof s, "del %02d/%02d alle %02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_hour, t.tm_min);
    return s;
}

// A recovery of the championship in memory, as a forced end makes it.
void recupero_di(const char* origine, const char* atteso)
{
    char base[LUNG_FILE];
    ASSERT_EQ(salva_recupero(ns, ng, pv, origine, base), CAMPIONATO_OK);
    ASSERT_STREQ(base, atteso);
}

}  // namespace

// The whole road: a championship saved, a real SIGTERM in the middle of the
// work, and at the next start the offer in the work area; loaded, it is the
// championship again, and its save takes the recovery's place.
TEST(Offerta, AfterASigtermTheRecoveryIsOfferedLoadedAndSavedUnderItsOwnName)
{
    prova::CartellaTemporanea c;
    copia_cinque("Coppa Forlì");
    for (const char* e : {".rsl", ".cal", ".rec"})
        invecchia(std::string("Coppa Forlì") + e, 2);
    EXPECT_EQ(segnale_durante("key f\nkey 1\nkey Enter\nkey R\nkey 1\nkey Enter\ntype 2\nkey Enter\ntype 2\nkey Enter\n"
                              "key s\nkey Esc\n",
                              SIGTERM),
              128 + SIGTERM);
    ASSERT_TRUE(prova::esiste("recupero.cal") && prova::esiste(".recupero.origine"));
    const std::string lavoro = prova::tre_file("recupero"), detto = quando("recupero.cal");

    auto h = prova::esegui("shot offerta\nkey s\nkey f\nkey 2\nkey Enter\n" + ESCI);
    const std::string righe[] = {"Recupero di Coppa Forlì", detto, "Caricare ? [s/n]"};
    for (int i = 0; i < 3; i++) {
        const auto* t = prova::testo_a(*h, righe[i], 380, 150 + 14 * i);
        ASSERT_NE(t, nullptr) << righe[i];
        EXPECT_EQ(t->colour, BLUE);
        EXPECT_LT(t->t, prova::momento(*h, "offerta"));
    }
    EXPECT_NE(prova::testo_a(*h, "Coppa Forlì", 440, 205), nullptr) << "Salva proposes the championship's name";
    EXPECT_STREQ(file, "Coppa Forl\x8D");
    EXPECT_EQ(prova::tre_file("Coppa Forlì"), lavoro);
    for (const std::string& n : prova::nomi_cartella())
        EXPECT_EQ(n.find("recupero"), std::string::npos) << n << ": the recovery went with the save";
}

// "n" asks whether to keep it: kept, it is offered at the next start again;
// not kept, it is gone. One older than its championship, or one without its
// own file (an earlier build's), is not offered, and lists as before.
TEST(Offerta, NoAsksWhetherToKeepItAndOnlyNewWorkIsOffered)
{
    struct Caso {
        const char* come;
        int giorni_campionato, giorni_recupero;
        bool con_origine;
        const char* risposte;
        bool offerto, resta;
    };
    const Caso casi[] = {
        {"kept", 2, 0, true, "key n\nkey s\n", true, true},
        {"discarded", 2, 0, true, "key n\nkey n\n", true, false},
        {"older than its championship", 0, 2, true, "", false, true},
        {"an earlier build's", 2, 0, false, "", false, true},
    };
    for (const Caso& k : casi) {
        prova::CartellaTemporanea c;
        copia_cinque("Coppa Forlì");
        ASSERT_EQ(carica("Coppa Forl\x8D"), CAMPIONATO_OK);
        if (k.con_origine)
            recupero_di("Coppa Forl\x8D", "recupero");
        else
            copia_cinque("recupero");
        for (const char* e : {".rsl", ".cal", ".rec"}) {
            invecchia(std::string("Coppa Forlì") + e, k.giorni_campionato);
            invecchia(std::string("recupero") + e, k.giorni_recupero);
        }
        auto h = prova::esegui(std::string(k.risposte) + "key f\nkey 1\nkey Enter\n");
        EXPECT_EQ(prova::trova_testo(*h, "Caricare ? [s/n]") != nullptr, k.offerto) << k.come;
        EXPECT_EQ(prova::esiste("recupero.cal"), k.resta) << k.come;
        EXPECT_EQ(prova::esiste(".recupero.origine"), k.resta && k.con_origine) << k.come;
        if (k.offerto) {
            EXPECT_NE(prova::trova_testo(*h, "Tenerlo ? [s/n]"), nullptr) << k.come;
        }
        if (k.resta && k.offerto) {
            auto di_nuovo = prova::esegui("key n\nkey s\n");
            EXPECT_NE(prova::trova_testo(*di_nuovo, "Caricare ? [s/n]"), nullptr) << k.come;
        }
    }
}

// Several recoveries: the newest first, each in turn, until one is loaded;
// one of a championship never saved asks for a name at its save, and the
// others stay.
TEST(Offerta, SeveralRecoveriesNewestFirstAndOneThatNeverHadAName)
{
    prova::CartellaTemporanea c;
    copia_cinque("base");
    ASSERT_EQ(carica("base"), CAMPIONATO_OK);
    recupero_di("", "recupero");
    recupero_di("Coppa Forl\x8D", "recupero2");
    invecchia("recupero.cal", 2);
    invecchia("recupero2.cal", 1);
    auto h = prova::esegui("key n\nkey s\nkey s\nkey f\nkey 2\ntype nuovo\nkey Enter\n" + ESCI);
    const auto* primo = prova::testo_a(*h, "Recupero di Coppa Forlì", 380, 150);
    const auto* secondo = prova::testo_a(*h, "Recupero di un campionato", 380, 150);
    ASSERT_TRUE(primo && secondo);
    EXPECT_LT(primo->t, secondo->t) << "the newest first";
    EXPECT_NE(prova::testo_a(*h, "senza nome", 380, 164), nullptr);
    EXPECT_NE(prova::testo_a(*h, "Caricare ? [s/n]", 380, 192), nullptr);
    EXPECT_STREQ(file, "nuovo");
    EXPECT_FALSE(prova::esiste("recupero.cal") || prova::esiste(".recupero.origine"));
    EXPECT_TRUE(prova::esiste("recupero2.cal") && prova::esiste(".recupero2.origine")) << "kept";
    EXPECT_EQ(prova::tre_file("nuovo"), prova::tre_file("base"));
}

// One the forced end left in the user's state folder is offered too, says
// so, and goes once its championship is saved here.
TEST(Offerta, ARecoveryInTheStateFolderIsOfferedAndGoesAfterTheSave)
{
    prova::CartellaTemporanea c;
    const std::string stato = c.percorso() + "/stato";
    setenv("XDG_STATE_HOME", stato.c_str(), 1);
    copia_cinque("base");
    ASSERT_EQ(carica("base"), CAMPIONATO_OK);
    fs::create_directories(stato + "/ligar");
    fs::current_path(stato + "/ligar");
    recupero_di("Coppa Forl\x8D", "recupero");
    fs::current_path(c.percorso());
    auto h = prova::esegui("key s\nkey f\nkey 2\nkey Enter\n" + ESCI);
    EXPECT_NE(prova::testo_a(*h, "fuori dalla cartella", 380, 178), nullptr);
    EXPECT_STREQ(file, "Coppa Forl\x8D");
    EXPECT_EQ(prova::tre_file("Coppa Forlì"), prova::tre_file("base"));
    EXPECT_FALSE(prova::esiste(stato + "/ligar/recupero.cal"));
    EXPECT_FALSE(prova::esiste(stato + "/ligar/.recupero.origine"));
    unsetenv("XDG_STATE_HOME");
}
