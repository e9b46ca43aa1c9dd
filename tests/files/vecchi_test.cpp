// What the earlier builds saved still opens. The files in tests/files/vecchi
// were written by the build before the loader checked a set as a whole
// (commit 54f8229), each by the script kept beside it: "doppio", whose
// set-up took two teams named Alfa, with its archive, and "cinque", five
// teams with accented names, a highlighted team, the whole calendar and a
// postponed match.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calendar/archivio.h"
#include "files/file_campionato.h"
#include "platform/graphics.h"
#include "state/stato.h"
#include "support/cartella.h"
#include "support/ligar_esporta.h"
#include "support/programma.h"

namespace {

const std::string VECCHI = std::string(LIGAR_SOURCE_DIR) + "/tests/files/vecchi/";
const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";

void copia(const std::string& base, const std::string& come)
{
    for (const char* e : {".rsl", ".cal", ".rec"})
        prova::scrivi_file(come + e, prova::leggi_file(VECCHI + base + e));
}

// Through "Carica" and "Salva" as a person would: the set loads, and saving
// it again under its name writes back exactly the bytes it had.
TEST(FileVecchi, EverySetLoadsThroughTheScreensAndSavesBackTheSameBytes)
{
    struct Caso {
        const char* base;
        int squadre;
        bool omonime;
    };
    for (const Caso& k : {Caso{"doppio", 4, true}, Caso{"cinque", 5, false}}) {
        prova::CartellaTemporanea c;
        copia(k.base, k.base);
        const std::string prima = prova::tre_file(k.base);
        auto h = prova::esegui("key f\nkey 1\ntype no\nkey Enter\ntype " + std::string(k.base) +
                               "\nkey Enter\nshot caricato\nkey x\nkey f\nkey 2\nkey Enter\n" + ESCI);
        EXPECT_EQ(prova::trova_testo(*h, "File " + std::string(k.base) + ".cal non valido !!"), nullptr) << k.base;
        EXPECT_EQ(prova::trova_testo(*h, "File " + std::string(k.base) + ".rec non valido !!"), nullptr) << k.base;
        EXPECT_STREQ(file, k.base);
        EXPECT_EQ(h->exit_code(), 0) << k.base;
        EXPECT_EQ(prova::tre_file(k.base), prima) << k.base;
        const auto* avviso = prova::testo_a(*h, "Squadre con lo stesso nome !!", 390, 373);
        EXPECT_EQ(avviso != nullptr, k.omonime) << k.base;
        if (avviso) {
            EXPECT_EQ(avviso->colour, MAGENTA);
            EXPECT_LT(avviso->t, prova::momento(*h, "caricato")) << "said before the program goes on";
        }
    }
}

// Two records of one name hold between them what that name's results count
// to, in any split; each other team is checked alone, as always.
TEST(FileVecchi, TwoTeamsOfOneNameAreCheckedByTheSumOfTheirRecords)
{
    const std::string rec = prova::leggi_file(VECCHI + "doppio.rec");
    auto riga = [&rec](const char* nome, int quale) {
        for (int i = 0, visti = 0; i < 4; i++)
            if (std::strcmp(rec.c_str() + DIM_RECORD * i, nome) == 0 && visti++ == quale)
                return i;
        return -1;
    };
    const int alfa1 = riga("Alfa", 0), alfa2 = riga("Alfa", 1), beta = riga("Beta", 0);
    ASSERT_TRUE(alfa1 >= 0 && alfa2 >= 0 && beta >= 0);
    // Counter k of row i: after the 21-byte name, 16-bit little-endian.
    auto cambia = [](std::string& r, int i, int k, int d) {
        std::size_t o = static_cast<std::size_t>(DIM_RECORD * i + LUNG_NOME + 2 * k);
        int v = static_cast<int16_t>(static_cast<unsigned char>(r[o]) | static_cast<unsigned char>(r[o + 1]) << 8) + d;
        r[o] = static_cast<char>(v & 0xFF);
        r[o + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    const int PUNTI = 0, GOL_FATTI = 5, EVIDENZA = 8, FATTI_CASA = 21;
    struct Caso {
        const char* come;
        int riga_piu, riga_meno, contatore;
        bool carica;
    };
    const Caso casi[] = {
        {"a goal moved from one Alfa to the other", alfa1, alfa2, GOL_FATTI, true},
        {"a home goal moved from one Alfa to the other", alfa2, alfa1, FATTI_CASA, true},
        {"a point taken from an Alfa, a penalty", -1, alfa2, PUNTI, true},
        {"the highlight moved", alfa2, -1, EVIDENZA, true},
        {"a goal more for the second Alfa", alfa2, -1, GOL_FATTI, false},
        {"a point more for the Alfas", alfa1, -1, PUNTI, false},
        {"a goal moved from an Alfa to Beta", beta, alfa1, GOL_FATTI, false},
    };
    for (const Caso& k : casi) {
        prova::CartellaTemporanea c;
        copia("doppio", "d");
        std::string r = rec;
        if (k.riga_piu >= 0)
            cambia(r, k.riga_piu, k.contatore, 1);
        if (k.riga_meno >= 0)
            cambia(r, k.riga_meno, k.contatore, -1);
        prova::scrivi_file("d.rec", r);
        int16_t n = 0, g = 0, p = 0;
        char base[LUNG_FILE] = "", nome_file[LUNG_NOME_FILE] = "";
        int esito = carica_campionato("d", &n, &g, &p, base, nome_file);
        EXPECT_EQ(esito, k.carica ? CAMPIONATO_OK : CAMPIONATO_NON_VALIDO) << k.come;
        if (!k.carica) {
            EXPECT_STREQ(nome_file, "d.rec") << k.come;
        }
    }
}

// The commands publish it too, and say why two lines have one name.
TEST(FileVecchi, TheExportSaysThatTwoTeamsShareAName)
{
    prova::CartellaTemporanea c;
    copia("doppio", "doppio");
    prova::Esito e = prova::esporta({"doppio"});
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_NE(e.errori.find("due squadre si chiamano Alfa"), std::string::npos) << e.errori;
    EXPECT_NE(e.uscita.find("Alfa"), std::string::npos);
    // Whose result a match of "Alfa" was the calendar cannot tell: neither
    // row shows a form, where the others show theirs.
    std::string tabella = prova::esporta({"doppio", "-f", "csv", "-t", "classifica"}).uscita;
    EXPECT_NE(tabella.find("\r\n1,Gamma,4,2,1,1,0,2,1,1,0,1,0,1,1,1,1,0,0,1,0,+0,0,1,VN,\r\n"), std::string::npos)
        << tabella;
    EXPECT_NE(tabella.find("\r\n3,Alfa,3,2,1,0,1,2,2,1,1,0,0,2,0,1,0,0,1,0,2,-1,0,0,,\r\n"), std::string::npos)
        << tabella;
    EXPECT_NE(tabella.find("\r\n4,Alfa,0,2,0,0,2,0,2,1,0,0,1,0,1,1,0,0,1,0,1,-4,0,-2,,\r\n"), std::string::npos)
        << tabella;
    copia("cinque", "cinque");
    prova::Esito altro = prova::esporta({"cinque"});
    EXPECT_EQ(altro.stato, 0) << altro.errori;
    EXPECT_EQ(altro.errori, "");
}

// The archive the earlier build saved with the same teams.
TEST(FileVecchi, TheArchiveReadsAsItWasWritten)
{
    prova::CartellaTemporanea c;
    prova::scrivi_file("doppio.abc", prova::leggi_file(VECCHI + "doppio.abc"));
    int n = 0, punti = 0;
    ASSERT_TRUE(carica_archivio("doppio", &n, &punti));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(punti, 3);
    EXPECT_STREQ(squadre[0], "Alfa");
    EXPECT_STREQ(squadre[2], "Alfa");
    EXPECT_STREQ(squadre[3], "Gamma");
}

}  // namespace
