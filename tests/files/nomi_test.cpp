// Accented championship names: on the disk in UTF-8, as the desktop and the
// shell spell them, in the program in code page 437, as the screen shows
// them. What an earlier build named in code page 437 bytes still lists and
// loads, and a save moves it to its UTF-8 name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/archivio.h"
#include "files/file_campionato.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/ligar_calendario.h"
#include "support/ligar_esporta.h"
#include "support/programma.h"

namespace {

const std::string VECCHI = std::string(LIGAR_SOURCE_DIR) + "/tests/files/vecchi/";
const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";
const char* const ESTENSIONI[] = {".rsl", ".cal", ".rec"};

void copia(const std::string& fixture, const std::string& come)
{
    for (const char* e : ESTENSIONI)
        prova::scrivi_file(come + e, prova::leggi_file(VECCHI + fixture + e));
}

bool tre(const std::string& base)
{
    return std::all_of(std::begin(ESTENSIONI), std::end(ESTENSIONI),
                       [&base](const char* e) { return prova::esiste(base + e); });
}

bool nessuno(const std::string& base)
{
    return std::none_of(std::begin(ESTENSIONI), std::end(ESTENSIONI),
                        [&base](const char* e) { return prova::esiste(base + e); });
}

// Saved, listed, loaded and published by the name as typed.
TEST(NomiAccentati, ACoppaForliIsSavedListedLoadedAndExportedByItsName)
{
    prova::CartellaTemporanea c;
    auto s =
        prova::esegui(prova::script_quattro_con_risultati() + "key f\nkey 2\ntype Coppa Forlì\nkey Enter\n" + ESCI);
    ASSERT_EQ(s->exit_code(), 0);
    EXPECT_TRUE(tre("Coppa Forlì"));
    EXPECT_EQ(prova::nomi_cartella(),
              (std::vector<std::string>{"Coppa Forlì.cal", "Coppa Forlì.rec", "Coppa Forlì.rsl"}));
    const std::string salvato = prova::tre_file("Coppa Forlì");

    auto l = prova::esegui("key f\nkey 1\nkey Enter\nkey f\nkey 2\nkey Enter\n" + ESCI);
    EXPECT_NE(prova::testo_a(*l, "0)Coppa Forlì ", 390, 205), nullptr);
    EXPECT_STREQ(file, "Coppa Forl\x8D");
    EXPECT_NE(prova::testo_a(*l, "Coppa Forlì", 440, 205), nullptr) << "the save proposes the name loaded";
    EXPECT_EQ(prova::tre_file("Coppa Forlì"), salvato);
    EXPECT_EQ(prova::nomi_cartella().size(), 3u);

    prova::Esito e = prova::esporta({"Coppa Forlì"});
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_NE(e.uscita.find("Squadra 4"), std::string::npos);
    prova::Esito manca = prova::esporta({"Coppa Forlí"});
    EXPECT_NE(manca.stato, 0);
    EXPECT_NE(manca.errori.find("File Coppa Forlí.rsl non trovato !!"), std::string::npos) << manca.errori;
}

// ligar-calendario names its files as the program does, and each command
// finds what the other wrote.
TEST(NomiAccentati, LigarCalendarioWritesTheUtf8NameTheProgramLists)
{
    prova::CartellaTemporanea c;
    auto g = prova::ligar_calendario({"Terza Forlì", "-s", "-"}, "Forlì\nCantù\nPaternò\nSant'Elia\n");
    ASSERT_EQ(g.stato, 0) << g.errori;
    EXPECT_TRUE(tre("Terza Forlì"));
    EXPECT_EQ(prova::carica("Terza Forl\x8D").esito, CAMPIONATO_OK);
    auto l = prova::esegui("key f\nkey 1\nshot elenco\nkey Enter\n");
    EXPECT_NE(prova::testo_a(*l, "0)Terza Forlì ", 390, 205), nullptr);
    EXPECT_EQ(prova::esporta({"Terza Forlì"}).stato, 0);
}

// A set an earlier build named in code page 437: listed by its name, found
// by the commands by the name as typed, and saved under the UTF-8 name, the
// old files gone with the same bytes in the new ones.
TEST(NomiAccentati, ASetNamedInCodePage437LoadsAndIsSavedUnderItsUtf8Name)
{
    prova::CartellaTemporanea c;
    copia("cinque", "Terza Forl\x8D");
    const std::string prima = prova::tre_file("Terza Forl\x8D");
    prova::Esito e = prova::esporta({"Terza Forlì"});
    EXPECT_EQ(e.stato, 0) << e.errori;
    auto h = prova::esegui("key f\nkey 1\nkey Enter\nkey f\nkey 2\nkey Enter\n" + ESCI);
    EXPECT_NE(prova::testo_a(*h, "0)Terza Forlì ", 390, 205), nullptr);
    EXPECT_STREQ(file, "Terza Forl\x8D");
    EXPECT_EQ(h->exit_code(), 0);
    EXPECT_TRUE(nessuno("Terza Forl\x8D"));
    EXPECT_EQ(prova::tre_file("Terza Forlì"), prima);
    EXPECT_EQ(prova::nomi_cartella(),
              (std::vector<std::string>{"Terza Forlì.cal", "Terza Forlì.rec", "Terza Forlì.rsl"}));
}

// Both spellings in one folder: one line in the listing, and the UTF-8 set,
// the one a save writes, is the one loaded; saving it removes the other.
TEST(NomiAccentati, WithBothSpellingsTheUtf8OneWinsAndTheOtherGoesAtTheSave)
{
    prova::CartellaTemporanea c;
    copia("cinque", "Terza Forl\x8D");
    copia("doppio", "Terza Forlì");
    char elenco[MAX_ELENCO][LUNG_FILE];
    ASSERT_EQ(elenco_campionati(elenco), 1);
    EXPECT_STREQ(elenco[0], "Terza Forl\x8D");
    auto h = prova::esegui("key f\nkey 1\nkey Enter\nkey x\nkey f\nkey 2\nkey Enter\n" + ESCI);
    EXPECT_NE(prova::trova_testo(*h, "Squadre con lo stesso nome !!"), nullptr) << "the doppio set loaded";
    EXPECT_TRUE(nessuno("Terza Forl\x8D"));
    EXPECT_EQ(prova::tre_file("Terza Forlì"), prova::tre_file(VECCHI + "doppio"));
}

// The listing counts characters: a long accented name is listed and cut as
// the screen shows it, never in the middle of a letter's bytes; a name with
// a character the program cannot show is not listed, and not found.
TEST(NomiAccentati, TheListingCountsCharactersNotBytes)
{
    prova::CartellaTemporanea c;
    const std::string lungo = "Società Città Forlì Cantù è";  // 27 characters, 32 bytes
    copia("cinque", lungo);
    copia("cinque", "Coppa €uro");
    char elenco[MAX_ELENCO][LUNG_FILE];
    ASSERT_EQ(elenco_campionati(elenco), 1);
    EXPECT_STREQ(elenco[0], "Societ\x85 Citt\x85 Forl\x8D Cant\x97 \x8A");
    auto h = prova::esegui("key f\nkey 1\nkey Enter\n");
    EXPECT_NE(prova::testo_a(*h, "0)Società Città Forlì Cant", 390, 205), nullptr) << "26 characters in the row";
    EXPECT_EQ(prova::carica("Societ\x85 Citt\x85 Forl\x8D Cant\x97 \x8A").esito, CAMPIONATO_OK);
    prova::Esito e = prova::esporta({"Coppa €uro"});
    EXPECT_NE(e.stato, 0);
    EXPECT_NE(e.errori.find("File Coppa €uro.rsl non trovato !!"), std::string::npos) << e.errori;
}

// Archives alike: listed by their name, read, and written under the UTF-8
// name in place of the earlier spelling.
TEST(NomiAccentati, AnArchiveNamedInCodePage437IsListedReadAndMoved)
{
    prova::CartellaTemporanea c;
    prova::scrivi_file("Forl\x8D.abc", prova::leggi_file(VECCHI + "doppio.abc"));
    auto h = prova::esegui("key G\nkey 1\nkey s\nshot archivi\n");
    EXPECT_NE(prova::testo_a(*h, "Forlì", 390, 15), nullptr);
    int n = 0, punti = 0;
    ASSERT_TRUE(carica_archivio("Forl\x8D", &n, &punti));
    EXPECT_EQ(n, 4);
    ASSERT_TRUE(scrivi_archivio("Forl\x8D", n, punti));
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"Forlì.abc"}));
    EXPECT_EQ(prova::leggi_file("Forlì.abc"), prova::leggi_file(VECCHI + "doppio.abc"));
}

}  // namespace
