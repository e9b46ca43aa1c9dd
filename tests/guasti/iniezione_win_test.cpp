// The file set on Windows, under Wine: a fault at every call of the file
// seam in one save, in a process of its own, the process ended there
// (TerminateProcess: the power cut, the logout that does not wait) or the
// call failing as a disk does. After each, a load of the name finds the
// whole old or the whole new set, and a save that said it was done is the
// new one. Two copies saving one name at once never mix; a folder named
// "Łódź" holds a championship named "Forlì" under its UTF-8 name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "files/file_campionato.h"
#include "platform/dir.h"
#include "platform/os_file.h"
#include "support/cartella.h"
#include "support/comando_esterno.h"

namespace {

// What TerminateProcess ends the helper with at the armed call.
constexpr int UCCISO = 137;

struct Esito {
    bool ucciso = false;
    int codice = -1;    // the save's outcome (0 done)
    long chiamate = 0;  // calls of the seam the save made
    int compiuto = 0;   // whether the save said that the new set was in place
    std::string uscita;
};

Esito esegui(const std::vector<std::string>& argomenti)
{
    prova::EsitoComando r = prova::esegui_comando(LIGAR_GUASTO_SALVA, argomenti);
    Esito e;
    e.ucciso = r.stato == UCCISO;
    e.uscita = r.uscita;
    if (!e.uscita.empty() && e.uscita.back() == '\n')
        e.uscita.pop_back();
    if (!e.ucciso && std::sscanf(e.uscita.c_str(), "%d %ld %d", &e.codice, &e.chiamate, &e.compiuto) < 1)
        e.codice = -1;
    return e;
}

struct Scenario {
    const char* nome;
    const char* cosa;  // campionato | recupero | archivio
    bool con_vecchio;
    // The calls of one clean save through the seam: a call dropped from the
    // save shows here, where the injection would only have one point fewer.
    long chiamate;
};

void prova_scenario(const Scenario& s)
{
    std::map<std::string, int> esiti;
    long punti = 0;
    for (int modo : {1, 2}) {
        for (long k = 1;; k++) {
            prova::CartellaTemporanea c;
            if (s.con_vecchio) {
                ASSERT_EQ(esegui({"prepara", s.cosa}).codice, 0) << "the old set could not be saved";
            }
            Esito salvato = esegui({"salva", s.cosa, std::to_string(k), std::to_string(modo)});
            ASSERT_TRUE(salvato.ucciso || salvato.codice >= 0) << s.nome << " k=" << k << ": " << salvato.uscita;
            if (!salvato.ucciso && salvato.chiamate < k) {
                EXPECT_EQ(salvato.codice, 0) << s.nome;
                EXPECT_EQ(salvato.chiamate, s.chiamate) << s.nome << ": the calls of one clean save";
                break;
            }
            prova::EsitoComando v = prova::esegui_comando(LIGAR_GUASTO_SALVA, {"verifica", s.cosa});
            std::string trovato = v.uscita.substr(0, v.uscita.find('\n'));
            if (trovato.empty())
                trovato = "(nothing said, status " + std::to_string(v.stato) + ": " + v.errori + ")";
            std::string vecchio = s.con_vecchio ? "vecchio" : "assente";
            std::string caso =
                std::string(s.nome) + (modo == 1 ? " killed" : " error") + " at call " + std::to_string(k);
            EXPECT_TRUE(trovato == vecchio || trovato == "nuovo") << caso << ": " << trovato;
            if (!salvato.ucciso && salvato.codice == 0) {
                EXPECT_EQ(trovato, "nuovo") << caso << ": said saved";
            }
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
        std::printf("  %s: %d\n", tipo.c_str(), n);
}

TEST(IniezioneWindows, ChampionshipOverAnOldOneIsOldOrNewAtEveryCall)
{
    prova_scenario({"championship over an old one", "campionato", true, 52});
}

TEST(IniezioneWindows, ChampionshipUnderANewNameIsNoneOrNewAtEveryCall)
{
    prova_scenario({"championship under a new name", "campionato", false, 40});
}

TEST(IniezioneWindows, ChampionshipSavedFromItsRecoveryIsOldOrNewAtEveryCall)
{
    prova_scenario({"championship saved from its recovery", "recupero", true, 99});
}

TEST(IniezioneWindows, ArchiveIsOldOrNewAtEveryCall) { prova_scenario({"archive", "archivio", true, 16}); }

TEST(CopieWindows, TwoCopiesSavingOneNameNeverMix)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(esegui({"prepara", "campionato"}).codice, 0);
    // Each saves the two sets in turn and loads between: a load that found a
    // mix ends it with a status of its own.
    prova::EsitoComando a, b;
    std::thread prima([&] { a = prova::esegui_comando(LIGAR_GUASTO_SALVA, {"ripeti", "campionato", "25"}); });
    std::thread seconda([&] { b = prova::esegui_comando(LIGAR_GUASTO_SALVA, {"ripeti", "campionato", "25"}); });
    prima.join();
    seconda.join();
    EXPECT_EQ(a.stato, 0) << a.uscita << a.errori;
    EXPECT_EQ(b.stato, 0) << b.uscita << b.errori;
    std::string trovato = esegui({"verifica", "campionato"}).uscita;
    EXPECT_TRUE(trovato == "vecchio" || trovato == "nuovo") << trovato;
    // Nothing of theirs is left beside the set but the folder's lock.
    for (const std::string& n : prova::nomi_cartella())
        EXPECT_TRUE(n == "c.rsl" || n == "c.cal" || n == "c.rec") << n;
}

TEST(NomiWindows, AChampionshipNamedForliInAFolderNamedLodzIsSavedListedAndLoaded)
{
    namespace fs = std::filesystem;
    prova::CartellaTemporanea c;
    const std::string lodz =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA";  // Łódź
    ASSERT_TRUE(fs::create_directory(plat::os::path_of(lodz)));
    fs::current_path(plat::os::path_of(lodz));
    // The program's names are code page 437: "Forlì" with ì as 0x8D.
    ASSERT_EQ(esegui({"prepara", "campionato"}).codice, 0);
    std::vector<std::string> prima = prova::nomi_cartella();
    ASSERT_EQ(prima, (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"}));
    Esito e = esegui({"una", "cp437"});
    EXPECT_EQ(e.codice, 0) << e.uscita;
    std::vector<std::string> nomi = prova::nomi_cartella();
    EXPECT_NE(std::find(nomi.begin(), nomi.end(), "c\xC3\xAC.rsl"), nomi.end()) << "saved under its UTF-8 name";
    char lista[4][16];
    int n = plat::list_program_names("*.rsl", &lista[0][0], sizeof lista[0], 4);
    ASSERT_EQ(n, 2);
    EXPECT_STREQ(lista[1], "c\x8d") << "listed as the program spells it";
    EXPECT_EQ(esegui({"verifica", "cp437"}).uscita, "nuovo");
    fs::current_path(plat::os::path_of(c.percorso()));
}

}  // namespace
