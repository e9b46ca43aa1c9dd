// ligar-esporta --sito on a league's folder of championships: every one that
// loads published whole beside the others, one that does not listed with its
// reason; the new site in place only whole, and no folder replaced that the
// command did not make.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/cartella.h"
#include "support/ligar_esporta.h"

namespace {

namespace fs = std::filesystem;
using prova::elenco;
using prova::esporta;
using prova::leggi_file;
using prova::scrivi_file;

// Three categories in one folder, the third with its records cut short.
void tre_campionati()
{
    // Paths here are relative, and the tests later expect a listing of "." to hold just campionati
    // and sito, so this must run in an empty working directory.
    fs::create_directory("campionati");
    for (const char* nome : {"allievi", "giovanissimi", "juniores"})
        for (const char* e : {".rsl", ".cal", ".rec"})
            fs::copy_file(std::string(LIGAR_SOURCE_DIR) + "/data/esempio/esempio" + e,
                          std::string("campionati/") + nome + e);
    std::string rec = leggi_file("campionati/juniores.rec");
    // Five bytes off the end are enough for the loader to refuse the file. All three championships
    // are copies of one sample, so this cut is the only difference between them besides the name.
    // The sample must hold at least five bytes: with fewer, the unsigned subtraction wraps and
    // substr keeps everything.
    scrivi_file("campionati/juniores.rec", rec.substr(0, rec.size() - 5));
}

// Each test starts from the same three championships in a folder of its own. The member cartella
// is built before SetUp and destroyed after TearDown, so the relative paths in both refer to that
// folder.
class Sito : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare files written by separate runs of the command, so the clock and the
        // time zone are pinned to keep the time of a run out of the comparison.
        prova::imposta_ambiente("SOURCE_DATE_EPOCH", "1735689600");
        prova::imposta_ambiente("TZ", "UTC");
        tre_campionati();
    }
    void TearDown() override
    {
        prova::togli_ambiente("SOURCE_DATE_EPOCH");
        prova::togli_ambiente("TZ");
    }
    prova::CartellaTemporanea cartella;
};

TEST_F(Sito, EveryChampionshipThatLoadsIsPublishedAndTheBrokenOneIsListed)
{
    prova::Esito e = esporta({"-C", "campionati", "--sito", "sito"});
    // Status 3 means the site was published but a championship was left out; 0 is a complete site,
    // 1 a failure that publishes nothing, 2 a wrong command line.
    EXPECT_EQ(e.stato, 3) << "a site, without one championship";
    EXPECT_EQ(e.errori, "ligar-esporta: juniores non pubblicato: File juniores.rec non valido !!\n");
    // The comparison is exact, so it also proves that juniores left no file behind. The names are
    // in byte order: '-' sorts before '.', which puts allievi-risultati.png ahead of allievi.html.
    EXPECT_EQ(elenco("sito"),
              (std::vector<std::string>{".ligar-sito", "allievi", "allievi-risultati.png", "allievi.html",
                                        "allievi.png", "giovanissimi", "giovanissimi-risultati.png",
                                        "giovanissimi.html", "giovanissimi.png", "index.html"}));
    // Each file as the command writes it for that championship alone.
    fs::current_path("campionati");
    // The single exports run without -C, from inside campionati, so the site is reached through
    // "../sito".
    for (const std::string n : {"allievi", "giovanissimi"}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(leggi_file("../sito/" + n + ".html"), esporta({n}).uscita);
        EXPECT_EQ(leggi_file("../sito/" + n + ".png"), esporta({n, "-f", "png"}).uscita);
        EXPECT_EQ(leggi_file("../sito/" + n + "-risultati.png"), esporta({n, "-f", "png", "-t", "risultati"}).uscita);
        // Seven files here and seven table names compared below: together they show that each
        // table is there and nothing else is.
        ASSERT_EQ(elenco("../sito/" + n).size(), 7u);
        for (const std::string t :
             {"classifica", "avulsa", "calendario", "recuperi", "squadre", "scontri", "campionato"})
            EXPECT_EQ(leggi_file("../sito/" + n + "/" + t + ".csv"), esporta({n, "-f", "csv", "-t", t}).uscita) << t;
    }
    // The paths from here on are relative to the parent folder again.
    fs::current_path("..");
    // The index: a link, the leader and the last matchday of each; the
    // broken one with its reason and no link.
    std::string indice = leggi_file("sito/index.html");
    for (const std::string n : {"allievi", "giovanissimi"}) {
        size_t p = indice.find("<li><a href=\"" + n + ".html\">" + n +
                               "</a>\n<p>Capolista <strong>Castelverde</strong> "
                               "dopo la 7ª giornata · 8 squadre</p>");
        EXPECT_NE(p, std::string::npos) << n;
    }
    EXPECT_NE(indice.find("<li class=\"guasto\"><strong>juniores</strong><p>Non pubblicato: File juniores.rec non "
                          "valido !!</p></li>"),
              std::string::npos);
    // The prefix has no extension, so it rules out a link to the page, the pictures or the tables
    // of juniores.
    EXPECT_EQ(indice.find("href=\"juniores"), std::string::npos);
    // These compare first occurrences. A name not found would give npos, the largest value, and
    // could satisfy a "less than", so the order means something only because the checks above have
    // found all three entries.
    EXPECT_LT(indice.find("allievi"), indice.find("giovanissimi"));
    EXPECT_LT(indice.find("giovanissimi"), indice.find("juniores"));
    EXPECT_EQ(elenco("."), (std::vector<std::string>{"campionati", "sito"})) << "nothing left beside the site";
}

TEST_F(Sito, ANewSiteReplacesTheOldOneWhole)
{
    ASSERT_EQ(esporta({"-C", "campionati", "--sito", "sito"}).stato, 3);
    // A file the command would not write itself: it survives if the new site is written over the
    // old one, and disappears if the folder is replaced.
    scrivi_file("sito/vecchio.html", "di prima");
    fs::remove("campionati/juniores.rec");
    // All three files go, so giovanissimi is no longer a championship at all, rather than a broken
    // one to be listed; that is why status 0 is expected below.
    for (const char* e : {".rsl", ".cal", ".rec"})
        fs::remove(std::string("campionati/giovanissimi") + e);
    // The broken one mended; one category gone.
    for (const char* e : {".rsl", ".cal", ".rec"})
        fs::copy_file(std::string(LIGAR_SOURCE_DIR) + "/data/esempio/esempio" + e,
                      std::string("campionati/juniores") + e, fs::copy_options::overwrite_existing);
    // The trailing slash must lead to the same folder as "sito", with the old site replaced and
    // nothing left beside it.
    prova::Esito e = esporta({"-C", "campionati", "--sito", "sito/"});
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(e.errori, "");
    EXPECT_EQ(elenco("sito"), (std::vector<std::string>{".ligar-sito", "allievi", "allievi-risultati.png",
                                                        "allievi.html", "allievi.png", "index.html", "juniores",
                                                        "juniores-risultati.png", "juniores.html", "juniores.png"}));
    EXPECT_EQ(elenco("."), (std::vector<std::string>{"campionati", "sito"}));
}

TEST_F(Sito, AFailureHalfWayLeavesTheOldSiteAsItWas)
{
    ASSERT_EQ(esporta({"-C", "campionati", "--sito", "sito"}).stato, 3);
    std::vector<std::string> prima = elenco("sito");
    std::string indice = leggi_file("sito/index.html");
    // A disk that takes no more than 4 kB a file: the pictures do not fit.
    prova::Esito e = esporta({"-C", "campionati", "--sito", "sito"}, 4096);
    EXPECT_EQ(e.stato, 1);
    // Searched for rather than compared whole, because juniores is still broken here and its own
    // message may be in the errors too. The path is reported absolute although it was given
    // relative.
    EXPECT_NE(e.errori.find("ligar-esporta: Impossibile scrivere " + fs::absolute("sito").string() +
                            ": file troppo grande !!\n"),
              std::string::npos)
        << e.errori;
    EXPECT_EQ(elenco("sito"), prima);
    EXPECT_EQ(leggi_file("sito/index.html"), indice);
    EXPECT_EQ(elenco("."), (std::vector<std::string>{"campionati", "sito"})) << "the new one half made, removed";
}

TEST_F(Sito, AFolderTheCommandDidNotMakeIsNeverReplaced)
{
    fs::create_directory("mia");
    scrivi_file("mia/foto.jpg", "mia");
    fs::create_directory("vuota");
    scrivi_file("file", "un file");
    // A genuine site, so that the link made next points at a folder the command would accept: the
    // refusal is then due to the link itself.
    ASSERT_EQ(esporta({"-C", "campionati", "--sito", "sito"}).stato, 3);
    fs::create_directory_symlink("sito", "collegamento");
    for (const std::string d : {"mia", "vuota", "file", "collegamento"}) {
        SCOPED_TRACE(d);
        // is_directory follows links, so for collegamento this lists the site behind it; a plain
        // file has no listing and gets an empty one.
        std::vector<std::string> prima = elenco("."),
                                 dentro = fs::is_directory(d) ? elenco(d) : std::vector<std::string>{};
        prova::Esito e = esporta({"-C", "campionati", "--sito", d});
        EXPECT_EQ(e.stato, 1);
        // fs::absolute does not resolve links, so the message must name collegamento and not its
        // target.
        EXPECT_EQ(e.errori, "ligar-esporta: La cartella " + fs::absolute(d).string() +
                                " non è un sito fatto da --sito: non la sostituisco !!\n");
        EXPECT_EQ(elenco("."), prima);
        if (fs::is_directory(d)) {
            EXPECT_EQ(elenco(d), dentro);
        }
    }
    EXPECT_EQ(leggi_file("mia/foto.jpg"), "mia");
    // read_symlink returns the target as stored, which shows that the link is still a link and was
    // not swapped for a folder.
    EXPECT_EQ(fs::read_symlink("collegamento"), "sito");
}

TEST_F(Sito, WhatTheCommandLineMayNotAskWithIt)
{
    struct Caso {
        std::vector<std::string> argomenti;
        std::string errore;
    };
    // Wrong usage ends with this hint and status 2; the empty folder further down is a failure of
    // the run, with status 1 and no hint.
    const std::string aiuto = "Per l'aiuto: ligar-esporta --help\n";
    for (const Caso& c : std::vector<Caso>{
             {{"--sito", "sito", "allievi"},
              "ligar-esporta: --sito pubblica tutti i campionati della cartella, senza nome: allievi\n" + aiuto},
             {{"--sito", "sito", "-f", "json"},
              "ligar-esporta: --sito non vale con --formato, --tabella, --output, --squadra o --giornata\n" + aiuto},
             {{"--sito", "sito", "-g", "3"},
              "ligar-esporta: --sito non vale con --formato, --tabella, --output, --squadra o --giornata\n" + aiuto},
         }) {
        prova::Esito e = esporta(c.argomenti);
        EXPECT_EQ(e.stato, 2);
        EXPECT_EQ(e.errori, c.errore);
    }
    fs::create_directory("nessuno");
    prova::Esito e = esporta({"-C", "nessuno", "--sito", "sito"});
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.errori, "ligar-esporta: Nessun campionato da pubblicare nella cartella !!\n");
    // No run in this test may create the folder, neither the refused command lines nor the one
    // that found nothing to publish.
    EXPECT_FALSE(fs::exists("sito"));
}

}  // namespace
