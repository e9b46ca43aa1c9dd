// A fault at every file system call of one save, one run each: the process
// killed there, or the call failing. After each, a load of the name finds
// the complete old or the complete new file set, never a mix, and a save
// that said it was done is the new one. Championships (a set of three files,
// over an old one, under a new name, or over one an earlier build named in
// code page 437) and team archives alike.
#include <fcntl.h>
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
// ambiente: more variables, "NAME" (set to 1) or "NAME=VALUE"; its
// standard error goes to the file errori when one is named.
Esito esegui(const std::vector<std::string>& argomenti, bool con_guasto, bool senza_flock = false,
             const std::vector<std::string>& ambiente = {}, const char* errori = nullptr)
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
        for (const std::string& v : ambiente) {
            std::size_t uguale = v.find('=');
            if (uguale == std::string::npos)
                setenv(v.c_str(), "1", 1);
            else
                setenv(v.substr(0, uguale).c_str(), v.substr(uguale + 1).c_str(), 1);
        }
        if (errori) {
            int fd = open(errori, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0)
                dup2(fd, 2);
        }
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
    const char* cosa;  // campionato | archivio
    bool con_vecchio;  // an old set on the disk first
    // The calls of one clean save: a call dropped from the save shows here,
    // where the injection would only have one point fewer to try.
    long chiamate;
    bool senza_flock = false;  // where flock fails, under the lock that works everywhere
};

void prova_scenario(const Scenario& s)
{
    std::map<std::string, int> esiti;
    long punti = 0;
    // The old set is saved once, by the program, and copied into the folder
    // of each run: the same bytes and names, without a process for each.
    prova::CartellaTemporanea vecchio_salvato;
    if (s.con_vecchio) {
        ASSERT_EQ(esegui({"prepara", s.cosa}, false).codice, 0) << "the old set could not be saved";
    }
    for (int modo : {1, 2}) {
        for (long k = 1;; k++) {
            prova::CartellaTemporanea c;
            fs::copy(vecchio_salvato.percorso(), c.percorso(), fs::copy_options::recursive);
            Esito salvato = esegui({"salva", s.cosa, std::to_string(k), std::to_string(modo)}, true, s.senza_flock);
            ASSERT_TRUE(salvato.ucciso || salvato.codice >= 0) << s.nome << " k=" << k << ": " << salvato.uscita;
            // A run that never reached call k: every call has had its fault.
            if (!salvato.ucciso && salvato.chiamate < k) {
                EXPECT_EQ(salvato.codice, 0) << s.nome;
                EXPECT_EQ(salvato.chiamate, s.chiamate) << s.nome << ": the calls of one clean save";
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
    prova_scenario({"championship over an old one", "campionato", true, 63});
}

TEST(Iniezione, ChampionshipUnderANewNameIsNoneOrNewAtEveryCall)
{
    prova_scenario({"championship under a new name", "campionato", false, 51});
}

// The old set named in code page 437 bytes, the new one under the UTF-8
// name: the old files go only with the new set in place, and a load never
// finds both.
TEST(Iniezione, ChampionshipRenamedToUtf8IsOldOrNewAtEveryCall)
{
    prova_scenario({"championship over its code page 437 name", "cp437", true, 75});
}

// Saved from its recovery: the work is in the old set's recovery or in the
// new set, never lost, and the recovery goes only with the new set in place.
TEST(Iniezione, ChampionshipSavedFromItsRecoveryIsOldOrNewAtEveryCall)
{
    prova_scenario({"championship saved from its recovery", "recupero", true, 110});
}

TEST(Iniezione, ChampionshipWhereFlockFailsIsOldOrNewAtEveryCall)
{
    prova_scenario({"championship where flock fails", "campionato", true, 71, true});
}

TEST(Iniezione, ArchiveIsOldOrNewAtEveryCall)
{
    prova_scenario({"team archive over an old one", "archivio", true, 19});
}

// At a forced end the championship in memory, changed since "c" was
// loaded, is kept as a recovery: in the folder, or where the folder does not
// take it, in the state folder. At every call, killed or failing there,
// the recovery is whole in one of the two places or nowhere, never half a
// set; a recovery said saved is whole where it was said to be; one said
// lost is nowhere. In a read-only folder every call but the folder's own
// refusals is the state folder's.
void prova_riparo(const char* nome, bool sola_lettura, long chiamate_attese)
{
    std::map<std::string, int> esiti;
    long punti = 0;
    const std::string PERSO = "ligar: il campionato in memoria NON \xC3\xA8 stato salvato (";
    for (int modo : {1, 2}) {
        for (long k = 1;; k++) {
            prova::CartellaTemporanea c;
            const std::string stato = c.percorso() + "/stato", errori = stato + "/errori.txt";
            fs::create_directory(stato);
            std::vector<std::string> ambiente = {"XDG_STATE_HOME=" + stato};
            ASSERT_EQ(esegui({"prepara", "riparo"}, false, false, ambiente).codice, 0);
            if (sola_lettura)
                ambiente.push_back("LIGAR_GUASTI_SOLA_LETTURA=" + fs::current_path().string());
            Esito e = esegui({"salva", "riparo", std::to_string(k), std::to_string(modo)}, true, false, ambiente,
                             errori.c_str());
            std::string caso = std::string(nome) + (modo == 1 ? " killed" : " error") + " at call " + std::to_string(k);
            ASSERT_TRUE(e.ucciso || e.codice >= 0) << caso << ": " << e.uscita;
            if (!e.ucciso && e.chiamate < k) {
                EXPECT_EQ(e.codice, 0) << nome;
                EXPECT_EQ(e.chiamate, chiamate_attese) << nome << ": the calls of one clean run";
                break;
            }
            std::string detto = prova::leggi_file(errori);
            std::string trovato = esegui({"verifica", "riparo"}, false, false, ambiente).uscita;
            std::size_t spazio = trovato.find(' ');
            std::string qui = trovato.substr(0, spazio),
                        la = spazio == std::string::npos ? "" : trovato.substr(spazio + 1);
            EXPECT_TRUE(qui == "assente" || qui == "nuovo") << caso << ": in the folder " << qui;
            EXPECT_TRUE(la == "assente" || la == "nuovo") << caso << ": in the state folder " << la;
            if (sola_lettura) {
                EXPECT_EQ(qui, "assente") << caso;
            }
            if (!e.ucciso) {
                bool nello_stato = detto.find("salvato come \"recupero\"") != std::string::npos &&
                                   detto.find(" in " + stato + "/ligar\n") != std::string::npos;
                bool qui_con_errore = detto.find("nella cartella dei campionati, ma il disco") != std::string::npos;
                if (e.codice == 0 && detto.empty()) {
                    EXPECT_EQ(qui, "nuovo") << caso << ": kept in the folder without a word";
                } else if (e.codice == 0) {
                    EXPECT_TRUE(nello_stato || qui_con_errore) << caso << ": " << detto;
                    EXPECT_EQ(nello_stato ? la : qui, "nuovo") << caso << ": said kept: " << detto;
                } else {
                    EXPECT_EQ(detto.rfind(PERSO, 0), 0u) << caso << ": " << detto;
                    EXPECT_EQ(qui + " " + la, "assente assente") << caso << ": said lost: " << detto;
                }
            }
            std::string tipo = modo == 1 ? "killed" : e.codice == 0 ? "error, kept" : "error, said lost";
            esiti[tipo + " -> " + qui + " / " + la]++;
            punti++;
            ASSERT_LT(k, 500) << "more calls than any save makes";
        }
    }
    std::printf("%s: %ld points of injection\n", nome, punti);
    for (const auto& [tipo, n] : esiti)
        std::printf("  %-40s %d\n", tipo.c_str(), n);
}

TEST(Iniezione, ARecoveryAtAForcedEndIsWholeInTheFolderOrInTheStateFolderAtEveryCall)
{
    prova_riparo("recovery in a folder that takes it", false, 94);
}

TEST(Iniezione, ARecoveryAtAForcedEndInAReadOnlyFolderIsWholeInTheStateFolderOrSaidLostAtEveryCall)
{
    prova_riparo("recovery beside a read-only folder", true, 107);
}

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

// The order of the durable steps, from the calls themselves: a power cut
// keeps only what was synced, which a kill (the injection above) cannot
// show. Each new file is synced before its rename, the journal before its
// own, the folder after the journal is in place and again after the last
// rename, and a roll-forward at load syncs the folder after its renames
// before the journal goes.
struct Passo {
    std::string cosa, a, b;
};

std::vector<Passo> passi(const std::string& file)
{
    std::vector<Passo> v;
    std::string t = prova::leggi_file(file);
    for (std::size_t i = 0, nl; (nl = t.find('\n', i)) != std::string::npos; i = nl + 1) {
        std::string riga = t.substr(i, nl - i);
        std::size_t t1 = riga.find('\t'), t2 = riga.find('\t', t1 + 1);
        if (t1 != std::string::npos && t2 != std::string::npos)
            v.push_back({riga.substr(0, t1), riga.substr(t1 + 1, t2 - t1 - 1), riga.substr(t2 + 1)});
    }
    return v;
}

// Where in the trace the step is, or -1.
int dove(const std::vector<Passo>& v, const std::string& cosa, const std::string& a, const std::string& b = "",
         int da = 0)
{
    for (int i = da; i < static_cast<int>(v.size()); i++)
        if (v[i].cosa == cosa && (a.empty() || v[i].a == a) && (b.empty() || v[i].b == b))
            return i;
    return -1;
}

bool finisce_con(const std::string& s, const std::string& fine)
{
    return s.size() >= fine.size() && s.compare(s.size() - fine.size(), fine.size(), fine) == 0;
}

TEST(Durevole, ASaveAndARollForwardSyncEveryStepBeforeTheNext)
{
    prova::CartellaTemporanea c;
    const std::string cartella = fs::current_path().string();
    ASSERT_EQ(esegui({"prepara", "campionato"}, false).codice, 0);
    // The trace beside the folder, not in it: the save lists the folder.
    const std::string traccia = c.percorso() + ".traccia";
    Esito e = esegui({"salva", "campionato", "100000", "2"}, true, false, {"LIGAR_GUASTI_TRACCIA"}, traccia.c_str());
    ASSERT_EQ(e.codice, 0);
    // The calls a save makes, counted: a call dropped from it shows here,
    // where the injection would only have one point fewer to try.
    EXPECT_EQ(e.chiamate, 63);
    std::vector<Passo> v = passi(traccia);
    fs::remove(traccia);
    int giornale = dove(v, "rename", "", ".c.giornale");
    ASSERT_GE(giornale, 0);
    int primo = -1, ultimo = -1;
    for (const char* nome : {"c.rsl", "c.cal", "c.rec"}) {
        int r = dove(v, "rename", "", nome);
        ASSERT_GE(r, 0) << nome;
        int sync = dove(v, "fsync", cartella + "/" + v[r].a);
        EXPECT_TRUE(sync >= 0 && sync < r) << nome << " renamed before it was synced";
        EXPECT_GT(r, giornale) << nome << " renamed before the journal was in place";
        primo = primo < 0 ? r : std::min(primo, r);
        ultimo = std::max(ultimo, r);
    }
    int sync_giornale = dove(v, "fsync", cartella + "/" + v[giornale].a);
    EXPECT_TRUE(sync_giornale >= 0 && sync_giornale < giornale) << "the journal renamed before it was synced";
    int cartella_dopo_giornale = dove(v, "fsync", cartella, "", giornale);
    EXPECT_TRUE(cartella_dopo_giornale >= 0 && cartella_dopo_giornale < primo)
        << "the folder not synced between the journal's rename and the first file's";
    int cartella_alla_fine = dove(v, "fsync", cartella, "", ultimo);
    int via = dove(v, "unlink", ".c.giornale");
    EXPECT_TRUE(cartella_alla_fine >= 0 && (via < 0 || cartella_alla_fine < via))
        << "the folder not synced after the last rename";

    // A save killed just before its first file's rename: the next load
    // finishes it, and syncs the folder before its journal goes.
    prova::CartellaTemporanea d;
    ASSERT_EQ(esegui({"prepara", "campionato"}, false).codice, 0);
    esegui({"salva", "campionato", "100000", "2"}, true, false, {"LIGAR_GUASTI_ELENCO"}, "elenco.txt");
    std::string elenco = prova::leggi_file("elenco.txt");
    long k = 0;
    int rinomine = 0;
    for (std::size_t i = 0, nl; (nl = elenco.find('\n', i)) != std::string::npos && !k; i = nl + 1)
        if (finisce_con(elenco.substr(i, nl - i), " rename") && ++rinomine == 2)
            k = std::atol(elenco.c_str() + i);
    ASSERT_GT(k, 0);
    ASSERT_TRUE(esegui({"salva", "campionato", std::to_string(k), "1"}, true).ucciso);
    ASSERT_TRUE(prova::esiste(".c.giornale"));
    EXPECT_EQ(esegui({"verifica", "campionato"}, true, false, {"LIGAR_GUASTI_TRACCIA"}, "traccia.txt").uscita, "nuovo");
    v = passi("traccia.txt");
    ultimo = -1;
    for (const char* nome : {"c.rsl", "c.cal", "c.rec"})
        ultimo = std::max(ultimo, dove(v, "rename", "", nome));
    ASSERT_GE(ultimo, 0) << "the load finished nothing";
    int sync = dove(v, "fsync", fs::current_path().string(), "", ultimo);
    via = dove(v, "unlink", ".c.giornale");
    EXPECT_TRUE(sync >= 0 && via > sync) << "the journal went before the folder was synced after the renames";
}

}  // namespace
