// A fault at every file system call of one save, one run each: the process
// killed there, or the call failing. After each, a load of the name finds
// the complete old or the complete new file set, never a mix, and a save
// that said it was done is the new one. Championships (a set of three files,
// over an old one, under a new name, or over one an earlier build named in
// code page 437) and team archives alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/cartella.h"

namespace {

namespace fs = std::filesystem;

struct Esito {
    bool ucciso = false;
    int codice = -1;    // the save's outcome (0 done)
    long chiamate = 0;  // file system calls the save made
    int compiuto = 0;   // whether the save said that the new set was in place
    int stato = -1;     // the helper's exit status
    std::string uscita;
};

// Runs the helper; with a fault, under the shim.
Esito esegui(const std::vector<std::string>& argomenti, bool con_guasto, bool senza_flock = false)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        std::abort();
    pid_t p = fork();
    if (p == 0) {
        dup2(tubo[1], 1);
        close(tubo[0]);
        if (con_guasto) {
            setenv("LD_PRELOAD", LIGAR_GUASTI, 1);
            // The sanitizer build's runtime would insist on being loaded first.
            setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
        }
        if (senza_flock)
            setenv("LIGAR_GUASTI_NOLCK", "1", 1);
        std::vector<char*> a;
        a.push_back(const_cast<char*>(LIGAR_GUASTO_SALVA));
        for (const auto& s : argomenti)
            a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        execv(LIGAR_GUASTO_SALVA, a.data());
        _exit(127);
    }
    close(tubo[1]);
    Esito e;
    char b[256];
    ssize_t n;
    while ((n = read(tubo[0], b, sizeof b)) > 0)
        e.uscita.append(b, static_cast<size_t>(n));
    close(tubo[0]);
    int stato = 0;
    waitpid(p, &stato, 0);
    e.ucciso = WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
    e.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    if (!e.ucciso && std::sscanf(e.uscita.c_str(), "%d %ld %d", &e.codice, &e.chiamate, &e.compiuto) < 1)
        e.codice = -1;
    if (!e.uscita.empty() && e.uscita.back() == '\n')
        e.uscita.pop_back();
    return e;
}

struct Scenario {
    const char* nome;
    const char* cosa;          // campionato | archivio
    bool con_vecchio;          // an old set on the disk first
    bool senza_flock = false;  // where flock fails, under the lock that works everywhere
};

void prova_scenario(const Scenario& s)
{
    std::map<std::string, int> esiti;
    long punti = 0;
    for (int modo : {1, 2}) {
        for (long k = 1;; k++) {
            prova::CartellaTemporanea c;
            if (s.con_vecchio) {
                ASSERT_EQ(esegui({"prepara", s.cosa}, false).codice, 0) << "the old set could not be saved";
            }
            Esito salvato = esegui({"salva", s.cosa, std::to_string(k), std::to_string(modo)}, true, s.senza_flock);
            ASSERT_TRUE(salvato.ucciso || salvato.codice >= 0) << s.nome << " k=" << k << ": " << salvato.uscita;
            // A run that never reached call k: every call has had its fault.
            if (!salvato.ucciso && salvato.chiamate < k) {
                EXPECT_EQ(salvato.codice, 0) << s.nome;
                break;
            }
            std::string trovato = esegui({"verifica", s.cosa}, false).uscita;
            std::string vecchio = s.con_vecchio ? "vecchio" : "assente";
            std::string caso =
                std::string(s.nome) + (modo == 1 ? " killed" : " error") + " at call " + std::to_string(k);
            EXPECT_TRUE(trovato == vecchio || trovato == "nuovo") << caso << ": " << trovato;
            if (!salvato.ucciso && salvato.codice == 0) {
                EXPECT_EQ(trovato, "nuovo") << caso << ": said saved";
            }
            // A failure is said as what it left: the new set once in place,
            // else the old one as it was.
            if (!salvato.ucciso && salvato.codice != 0) {
                EXPECT_EQ(trovato, salvato.compiuto ? "nuovo" : vecchio) << caso << ": said " << salvato.compiuto;
            }
            std::string tipo = modo == 1 ? "killed" : salvato.codice == 0 ? "error, saved" : "error, refused";
            esiti[tipo + " -> " + (trovato == "nuovo" ? "new" : trovato == vecchio ? "old" : trovato)]++;
            punti++;
            ASSERT_LT(k, 500) << "a save of more calls than any save makes";
        }
    }
    std::printf("%s: %ld points of injection\n", s.nome, punti);
    for (const auto& [tipo, n] : esiti)
        std::printf("  %-28s %d\n", tipo.c_str(), n);
}

TEST(Iniezione, ChampionshipOverAnOldOneIsOldOrNewAtEveryCall)
{
    prova_scenario({"championship over an old one", "campionato", true});
}

TEST(Iniezione, ChampionshipUnderANewNameIsNoneOrNewAtEveryCall)
{
    prova_scenario({"championship under a new name", "campionato", false});
}

// The old set named in code page 437 bytes, the new one under the UTF-8
// name: the old files go only with the new set in place, and a load never
// finds both.
TEST(Iniezione, ChampionshipRenamedToUtf8IsOldOrNewAtEveryCall)
{
    prova_scenario({"championship over its code page 437 name", "cp437", true});
}

// Saved from its recovery: the work is in the old set's recovery or in the
// new set, never lost, and the recovery goes only with the new set in place.
TEST(Iniezione, ChampionshipSavedFromItsRecoveryIsOldOrNewAtEveryCall)
{
    prova_scenario({"championship saved from its recovery", "recupero", true});
}

TEST(Iniezione, ChampionshipWhereFlockFailsIsOldOrNewAtEveryCall)
{
    prova_scenario({"championship where flock fails", "campionato", true, true});
}

TEST(Iniezione, ArchiveIsOldOrNewAtEveryCall) { prova_scenario({"team archive over an old one", "archivio", true}); }

// A file system where flock fails (ENOLCK, as on some network ones): two
// copies saving one name over and over still never delete each other's save
// in progress nor mix their files, through the lock that works everywhere.
TEST(SenzaFlock, TwoCopiesNeverMixTheirFilesAndAHolderElsewhereIsNamed)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(esegui({"prepara", "campionato"}, false).codice, 0);
    auto copia = [] {
        pid_t p = fork();
        if (p == 0) {
            Esito e = esegui({"ripeti", "campionato", "60"}, true, true);
            _exit(e.stato);
        }
        return p;
    };
    pid_t a = copia(), b = copia();
    for (pid_t p : {a, b}) {
        int stato = -1;
        waitpid(p, &stato, 0);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << "copy " << p << " status " << stato;
    }
    std::string trovato = esegui({"verifica", "campionato"}, false).uscita;
    EXPECT_TRUE(trovato == "vecchio" || trovato == "nuovo") << trovato;
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"}));

    // A holder that is gone, on this machine: its lock is taken over.
    char macchina[256] = "";
    gethostname(macchina, sizeof macchina - 1);
    prova::scrivi_file(".ligar-blocco.tenuto", std::string(macchina) + "\t999999999\n");
    EXPECT_EQ(esegui({"una", "campionato"}, true, true).uscita, "0 ");
    EXPECT_FALSE(prova::esiste(".ligar-blocco.tenuto"));
    // One on another machine is never overridden, and is named.
    prova::scrivi_file(".ligar-blocco.tenuto", "sala-stampa\t1\n");
    setenv("LIGAR_ATTESA_MS", "200", 1);
    EXPECT_EQ(esegui({"una", "campionato"}, true, true).uscita, "4 In uso su sala-stampa");
    unsetenv("LIGAR_ATTESA_MS");
    EXPECT_EQ(prova::leggi_file(".ligar-blocco.tenuto"), "sala-stampa\t1\n");
}

}  // namespace
