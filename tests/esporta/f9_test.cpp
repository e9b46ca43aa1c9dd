// F9 in the program, driven as a person does in the headless runner: the
// championship in memory published into pubblicati/NOME/ with the command's
// own code, the message shown and the screen given back as it was; an
// empty memory writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "esporta/in_memoria.h"
#include "files/file_campionato.h"
#include "platform/cp437.h"
#include "platform/os_file.h"
#include "support/cartella.h"
#include "support/ligar_esporta.h"

namespace {

namespace fs = std::filesystem;
using prova::leggi_file;

void esempio()
{
    for (const char* e : {".rsl", ".cal", ".rec"})
        fs::copy_file(std::string(LIGAR_SOURCE_DIR) + "/data/esempio/esempio" + e, std::string("esempio") + e);
}

prova::EsitoComando programma(const std::string& script)
{
    prova::scrivi_file("prova.script", script);
    fs::create_directory("foto");
    return prova::esegui_comando(LIGAR_HEADLESS, {"--script", "prova.script", "--shots", "foto"});
}

TEST(F9, PublishesTheChampionshipInMemoryAndGivesTheScreenBack)
{
    prova::CartellaTemporanea qui;
    esempio();
    // Loaded through the program's own screens, then F9.
    auto e = programma(
        "key F\nkey 1\ntype 0\nkey Enter\nwait 2000\nshot prima\nkey F9\nwait 200\nshot avviso\n"
        "key Enter\nshot dopo\n");
    EXPECT_NE(e.uscita.find("ligar: pubblicati la pagina, l'immagine e il PDF in " + fs::current_path().string() +
                            "/pubblicati/esempio/"),
              std::string::npos)
        << e.uscita << e.errori;
    const std::string dir = "pubblicati/esempio/";
    EXPECT_EQ(prova::elenco(dir), (std::vector<std::string>{"esempio.html", "esempio.pdf", "esempio.png"}));
    // The same code as ligar-esporta: the same picture, byte for byte.
    auto png = prova::esporta({"esempio", "-f", "png", "-o", "esporta.png"});
    ASSERT_EQ(png.stato, 0) << png.errori;
    EXPECT_EQ(leggi_file(dir + "esempio.png"), leggi_file("esporta.png"));
    EXPECT_NE(leggi_file(dir + "esempio.html").find("Castelverde"), std::string::npos);
    EXPECT_EQ(leggi_file(dir + "esempio.pdf").substr(0, 5), "%PDF-");
    // The message, then the screen under it as it was.
    EXPECT_NE(leggi_file("foto/avviso.png"), leggi_file("foto/prima.png"));
    EXPECT_EQ(leggi_file("foto/dopo.png"), leggi_file("foto/prima.png"));
}

// What F9 publishes is the memory, not the files: a penalty given and not
// yet saved is on the page, which equals the command's page of the files the
// program saves next (but for the time of the update, which memory has not).
TEST(F9, PublishesWhatIsInMemoryNotWhatIsOnTheDisk)
{
    prova::CartellaTemporanea qui;
    esempio();
    auto senza_data = [](std::string pagina) {
        size_t da = pagina.find("<p class=\"aggiornamento\">");
        EXPECT_NE(da, std::string::npos);
        return da == std::string::npos ? pagina : pagina.erase(da, pagina.find('\n', da) - da);
    };
    auto prima = prova::esporta({"esempio"});
    ASSERT_EQ(prima.stato, 0) << prima.errori;
    auto e = programma(
        "key F\nkey 1\ntype 0\nkey Enter\nwait 2000\nkey R\nkey 5\ntype 3\nkey Enter\ntype 2\nkey Enter\n"
        "key n\nkey Esc\nkey F9\nwait 200\nkey Enter\nkey F\nkey 2\nkey Enter\n");
    const std::string pubblicata = senza_data(leggi_file("pubblicati/esempio/esempio.html"));
    EXPECT_NE(pubblicata, senza_data(prima.uscita)) << "the penalty is not on the page";
    auto dopo = prova::esporta({"esempio"});
    ASSERT_EQ(dopo.stato, 0) << dopo.errori;
    EXPECT_EQ(pubblicata, senza_data(dopo.uscita));
}

TEST(F9, AnEmptyMemoryWritesNothing)
{
    prova::CartellaTemporanea qui;
    auto e = programma("wait 2000\nkey F9\nwait 200\nshot avviso\nkey Enter\n");
    EXPECT_NE(e.errori.find("ligar: nessun campionato in memoria, niente da pubblicare"), std::string::npos)
        << e.errori;
    EXPECT_FALSE(fs::exists("pubblicati"));
}

// The championship's name is the folder's: one a path must not take is
// refused, and nothing is written anywhere.
TEST(F9, ANameNoFolderCanTakeIsRefused)
{
    prova::CartellaTemporanea qui;
    esempio();
    int16_t ns, ng, pv;
    char caricato[LUNG_FILE], nome_file[LUNG_NOME_FILE];
    ASSERT_EQ(carica_campionato("esempio", &ns, &ng, &pv, caricato, nome_file), CAMPIONATO_OK);
    for (const char* nome : {"a/b", "..", ".nascosto", "c:d", "e\\f", "g*", "h?", "tab\tx"}) {
        SCOPED_TRACE(nome);
        char r1[64], r2[64];
        EXPECT_FALSE(pubblica_campionato_in_memoria(nome, ns, ng, pv, r1, r2, sizeof r1));
        EXPECT_STREQ(r1, "Nome non adatto a una cartella !!");
        EXPECT_FALSE(fs::exists("pubblicati"));
    }
    char r1[64], r2[64];
    // The files' names are code page 437 in memory, UTF-8 on the disk.
    EXPECT_TRUE(pubblica_campionato_in_memoria(plat::utf8_to_cp437("Città").c_str(), ns, ng, pv, r1, r2, sizeof r1));
    EXPECT_TRUE(fs::exists(plat::os::path_of("pubblicati/Città/Città.png")));
}

}  // namespace
