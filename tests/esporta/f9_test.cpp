// F9 in the program, driven as a person does in the headless runner: the
// championship in memory published into pubblicati/NOME/ with the command's
// own code, the message shown and the screen given back as it was; an
// empty memory writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

TEST(F9, AnEmptyMemoryWritesNothing)
{
    prova::CartellaTemporanea qui;
    auto e = programma("wait 2000\nkey F9\nwait 200\nshot avviso\nkey Enter\n");
    EXPECT_NE(e.errori.find("ligar: nessun campionato in memoria, niente da pubblicare"), std::string::npos)
        << e.errori;
    EXPECT_FALSE(fs::exists("pubblicati"));
}

}  // namespace
