// Championships brought in from another computer: written byte for byte as
// one set under the name they came with, only when the load would take
// them, and replacing a set of that name whole.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "calendar/archivio.h"
#include "files/file_campionato.h"
#include "state/stato.h"
#include "support/cartella.h"

namespace {

// Built from the source root because sets are read after a CartellaTemporanea exists, when bare
// names such as "lega.rec" refer to the temporary folder.
const std::string VECCHI = std::string(LIGAR_SOURCE_DIR) + "/tests/files/vecchi/";

struct Set {
    std::string rsl, cal, rec;
};

Set set_di(const std::string& fixture)
{
    return {prova::leggi_file(VECCHI + fixture + ".rsl"), prova::leggi_file(VECCHI + fixture + ".cal"),
            prova::leggi_file(VECCHI + fixture + ".rec")};
}

// A set in one string, in the order a save writes it.
std::string uno(const Set& s) { return s.rsl + "|" + s.cal + "|" + s.rec; }
// Must join the parts with the same order and separators as the overload above, since the tests
// compare a set on disk with one in memory through the two.
std::string uno(const std::string& base) { return prova::tre_file(base); }

// The order of the parts is fixed: .rsl, .cal, .rec. They only point into the strings of s, so s
// has to outlive the call; sizes are passed explicitly, so zero bytes inside a file are kept.
int importa(const char* base, const Set& s, int* parte)
{
    FileLetto parti[3] = {
        {reinterpret_cast<const unsigned char*>(s.rsl.data()), s.rsl.size()},
        {reinterpret_cast<const unsigned char*>(s.cal.data()), s.cal.size()},
        {reinterpret_cast<const unsigned char*>(s.rec.data()), s.rec.size()},
    };
    return importa_campionato(base, parti, parte);
}

// Returns the load's own code. When come is given it receives the name the load reports, which for
// a recovery differs from base.
int carica(const char* base, std::string* come = nullptr)
{
    int16_t n = 0, g = 0, pv = 0;
    char caricato[LUNG_FILE] = "", nome_file[LUNG_NOME_FILE] = "";
    int e = carica_campionato(base, &n, &g, &pv, caricato, nome_file);
    if (come)
        *come = caricato;
    return e;
}

TEST(Importa, TheFilesAreWrittenByteForByteUnderTheNameInUtf8AndLoad)
{
    prova::CartellaTemporanea c;
    Set s = set_di("cinque");
    int parte = -1;
    // The name goes in with one byte for the accented letter, 0x8D, while the files on disk carry
    // it in UTF-8; the load below takes the one-byte form again.
    ASSERT_EQ(importa("Forl\x8D", s, &parte), CAMPIONATO_OK);
    EXPECT_EQ(prova::leggi_file("Forlì.rsl"), s.rsl);
    EXPECT_EQ(prova::leggi_file("Forlì.cal"), s.cal);
    EXPECT_EQ(prova::leggi_file("Forlì.rec"), s.rec);
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"Forlì.cal", "Forlì.rec", "Forlì.rsl"}));
    EXPECT_EQ(carica("Forl\x8D"), CAMPIONATO_OK);
}

TEST(Importa, WhatALoadOrASaveWouldRefuseWritesNothing)
{
    Set buono = set_di("cinque");
    Set altro = set_di("doppio");
    // Two valid sets crossed: each file is well formed, but the .rec belongs to another
    // championship.
    Set misto = buono;
    misto.rec = altro.rec;
    Set corto = buono;
    corto.rec.resize(corto.rec.size() - 1);
    Set vuoto = buono;
    vuoto.cal.clear();
    struct Caso {
        const char* base;
        Set set;
        int esito;
        int parte;
    } casi[] = {
        {"misto", misto, CAMPIONATO_NON_VALIDO, PARTE_REC},
        {"corto", corto, CAMPIONATO_NON_VALIDO, PARTE_REC},
        {"vuoto", vuoto, CAMPIONATO_NON_VALIDO, PARTE_CAL},
        {"", buono, CAMPIONATO_NOME_VUOTO, PARTE_RSL},
        {"un nome lungo più di trenta lettere", buono, CAMPIONATO_NOME_VUOTO, PARTE_RSL},
        {"a/b", buono, CAMPIONATO_NOME_BARRA, PARTE_RSL},
        {".nascosto", buono, CAMPIONATO_NOME_PUNTO, PARTE_RSL},
    };
    for (const Caso& k : casi) {
        // A new folder for each case, so the emptiness checked below cannot be upset by an earlier
        // one.
        prova::CartellaTemporanea c;
        int parte = -1;
        EXPECT_EQ(importa(k.base, k.set, &parte), k.esito) << k.base;
        // The part is compared only for invalid contents; in the rows with a refused name
        // PARTE_RSL just fills the field.
        if (k.esito == CAMPIONATO_NON_VALIDO) {
            EXPECT_EQ(parte, k.parte) << k.base;
        }
        EXPECT_TRUE(prova::nomi_cartella().empty()) << k.base;
    }
}

TEST(Importa, ASetOfTheSameNameIsReplacedWholeOrNotAtAll)
{
    prova::CartellaTemporanea c;
    Set primo = set_di("cinque"), secondo = set_di("doppio");
    int parte = -1;
    ASSERT_EQ(importa("lega", primo, &parte), CAMPIONATO_OK);
    ASSERT_EQ(importa("lega", secondo, &parte), CAMPIONATO_OK);
    EXPECT_EQ(uno("lega"), uno(secondo));

    // A folder under the name of one file stops the set before any is written.
    std::filesystem::remove("lega.rec");
    std::filesystem::create_directory("lega.rec");
    EXPECT_EQ(importa("lega", primo, &parte), CAMPIONATO_NON_FILE);
    // The obstacle is on the last of the three files, so the first two still holding secondo shows
    // that all the names are checked before writing starts.
    EXPECT_EQ(prova::leggi_file("lega.rsl"), secondo.rsl);
    EXPECT_EQ(prova::leggi_file("lega.cal"), secondo.cal);
}

#ifndef _WIN32
TEST(Importa, AFullDiskKeepsTheOldSetAndSaysSo)
{
    prova::CartellaTemporanea c;
    Set primo = set_di("cinque"), secondo = set_di("doppio");
    int parte = -1;
    ASSERT_EQ(importa("lega", secondo, &parte), CAMPIONATO_OK);
    // The file size limit fails writes as a full disk does: the ".cal" does not fit.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit prima{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
    // Only the soft limit drops, to 512 bytes; the hard one stays, or an unprivileged process
    // could not raise the limit again.
    rlimit poco{512, prima.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &poco), 0);
    int e = importa("lega", primo, &parte);
    // Restored before any check, because the limit holds for the whole process and would make
    // later writes fail too.
    setrlimit(RLIMIT_FSIZE, &prima);
    EXPECT_EQ(e, CAMPIONATO_DISCO_PIENO);
    EXPECT_EQ(uno("lega"), uno(secondo));
    // The exact list also shows that the failed import left no partial or temporary file behind.
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"lega.cal", "lega.rec", "lega.rsl"}));
}
#endif

TEST(Importa, ARecoveryReplacedByImportedFilesIsARecoveryNoMore)
{
    prova::CartellaTemporanea c;
    Set s = set_di("cinque");
    int parte = -1;
    ASSERT_EQ(importa("recupero", s, &parte), CAMPIONATO_OK);
    // With this file present the load reports "lega", the name on its second line, instead of
    // "recupero". The next import has to remove it, or the imported championship would still load
    // as "lega".
    prova::scrivi_file(".recupero.origine", "LIGAR RECUPERO 1\r\nlega\r\n");
    std::string come;
    ASSERT_EQ(carica("recupero", &come), CAMPIONATO_OK);
    ASSERT_EQ(come, "lega");
    ASSERT_EQ(importa("recupero", s, &parte), CAMPIONATO_OK);
    EXPECT_FALSE(prova::esiste(".recupero.origine"));
    EXPECT_EQ(uno("recupero"), uno(s));
    ASSERT_EQ(carica("recupero", &come), CAMPIONATO_OK);
    EXPECT_EQ(come, "recupero");
}

TEST(ImportaArchivio, ATeamArchiveIsWrittenAsItCameOnlyWhenItsLoaderTakesIt)
{
    prova::CartellaTemporanea c;
    std::string abc = prova::leggi_file(VECCHI + "doppio.abc");
    auto dati = reinterpret_cast<const unsigned char*>(abc.data());
    ASSERT_TRUE(importa_archivio("Cant\x97", dati, abc.size()));
    EXPECT_EQ(prova::leggi_file("Cantù.abc"), abc);
    int n = 0, punti = 0;
    EXPECT_TRUE(carica_archivio("Cant\x97", &n, &punti));

    std::string senza = abc, troppe = abc;
    // The archive opens with the number of teams as text. Two characters replace two, so the
    // length stays the same and only the count changes: 0 here, 21 in the next line.
    senza.replace(0, 2, "0 ");
    troppe.replace(0, 2, "21");
    struct Caso {
        const char* nome;
        const std::string* dati;
    } casi[] = {{"zero", &senza},    {"ventuno", &troppe}, {"", &abc},
                {".nascosto", &abc}, {"a/b", &abc},        {"un nome di ventun lettere", &abc}};
    for (const Caso& k : casi) {
        auto d = reinterpret_cast<const unsigned char*>(k.dati->data());
        // The check and the import are both asked, so that they cannot come to disagree on what is
        // acceptable.
        EXPECT_FALSE(archivio_importabile(k.nome, d, k.dati->size())) << k.nome;
        EXPECT_FALSE(importa_archivio(k.nome, d, k.dati->size())) << k.nome;
    }
    // All the refused cases ran in this same folder, so one listing covers them together.
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"Cantù.abc"}));
}

}  // namespace
