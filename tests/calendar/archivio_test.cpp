// Team archives on disk: the 101 + 21n byte layout, reading back whatever
// follows the NULs, and the files that are refused or cannot be written.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/archivio.h"
#include "state/stato.h"
#include "support/cartella.h"

namespace {

using prova::CartellaTemporanea;
using prova::esiste;
using prova::leggi_file;
using prova::scrivi_file;

// Checks scrivi_archivio and carica_archivio against the exact bytes of their files. Both work on
// the global tables squadre and squ_vis, so prepara resets and fills them before a save, and
// prepara(0) empties them before a load whose names are checked; otherwise names left from an
// earlier step could pass for names read. An archive holds the team count at byte 0, the points at
// 40, the highlighted name at 80 and the team names from 101, 21 bytes apart. Save tests read the
// file back raw, while most load tests compose one with archivio and then look at the tables.
const char* const nomi[MAX_SQUADRE] = {"Ancona", "Bari",    "Cagliari", "Como",    "Empoli", "Foggia", "Genova",
                                       "Lecce",  "Livorno", "Messina",  "Modena",  "Napoli", "Padova", "Palermo",
                                       "Parma",  "Perugia", "Pisa",     "Reggina", "Siena",  "Verona"};

// iniz goes first because it clears the tables that the next lines fill. n may not exceed
// MAX_SQUADRE, the length of nomi.
void prepara(int n, const char* evidenza = NESSUNA_EVIDENZA)
{
    iniz();
    std::strcpy(squ_vis, evidenza);
    for (int i = 0; i < n; i++)
        std::strcpy(squadre[i], nomi[i]);
}

// A field as another writer might leave it: the text, its NUL, then noise.
std::string campo(const std::string& testo, size_t larghezza, char rumore = '\xA5')
{
    std::string c = testo;
    c.push_back('\0');
    // Adding the position varies the noise without ever producing a NUL at the widths used: from
    // the default start it stays between 0xA6 and 0xCC.
    while (c.size() < larghezza)
        c.push_back(static_cast<char>(rumore + c.size()));
    return c.substr(0, larghezza);
}

// The number of names is independent of the count written in n, so a test can supply fewer teams
// than announced, or more.
std::string archivio(const std::string& n, const std::string& punti, const std::string& evidenza,
                     const std::vector<std::string>& squadre_file)
{
    std::string s = campo(n, 40) + campo(punti, 40) + campo(evidenza, 21);
    for (const auto& q : squadre_file)
        s += campo(q, 21);
    return s;
}

std::string testo_a(const std::string& s, size_t da) { return std::string(s.c_str() + da); }

TEST(ScriviArchivio, FourTeamsWithoutHighlightAreTheDocumentedBytes)
{
    CartellaTemporanea c;
    prepara(4);
    ASSERT_TRUE(scrivi_archivio("serie", 4, 3));
    std::string s = leggi_file("serie.abc");
    ASSERT_EQ(s.size(), 185u);
    EXPECT_EQ(testo_a(s, 0), "4");
    EXPECT_EQ(testo_a(s, 40), "3");
    EXPECT_EQ(testo_a(s, 80), "AAA");
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(testo_a(s, 101 + 21 * static_cast<size_t>(i)), nomi[i]);
    // What follows a NUL is ours to choose: zeros.
    EXPECT_EQ(s.substr(2, 38), std::string(38, '\0'));
    // Ancona takes the first 6 bytes of its slot, leaving 21 - 6 = 15 for the NUL and the padding.
    EXPECT_EQ(s.substr(101 + 6, 15), std::string(15, '\0'));
    // Hidden leftovers of a save cut short would pile up beside the archives.
    EXPECT_EQ(prova::nomi_cartella(), std::vector<std::string>{"serie.abc"});
}

TEST(ScriviArchivio, TwentyTeamsAndAHighlightRoundTrip)
{
    CartellaTemporanea c;
    prepara(MAX_SQUADRE, "Ancona");
    ASSERT_TRUE(scrivi_archivio("tutte", MAX_SQUADRE, 15));
    EXPECT_EQ(leggi_file("tutte.abc").size(), 521u);
    prepara(0);
    int n = 0, punti = 0;
    ASSERT_TRUE(carica_archivio("tutte", &n, &punti));
    EXPECT_EQ(n, MAX_SQUADRE);
    EXPECT_EQ(punti, 15);
    EXPECT_STREQ(squ_vis, "Ancona");
    for (int i = 0; i < MAX_SQUADRE; i++)
        EXPECT_STREQ(squadre[i], nomi[i]);
}

TEST(ScriviArchivio, AnEmptyNameIsTheFileDotAbcAndAnExistingArchiveIsReplaced)
{
    CartellaTemporanea c;
    scrivi_file(".abc", std::string(600, 'x'));
    prepara(2);
    ASSERT_TRUE(scrivi_archivio("", 2, 2));
    std::string s = leggi_file(".abc");
    // Two teams need 101 + 42 = 143 bytes; writing over the old 600 without shortening the file
    // would still show 600.
    EXPECT_EQ(s.size(), 143u);
    EXPECT_EQ(testo_a(s, 122), "Bari");
}

TEST(ScriviArchivio, ANameWithASlashIsNotCreatedAnywhere)
{
    CartellaTemporanea c;
    std::filesystem::create_directory("sotto");
    prepara(2);
    EXPECT_FALSE(scrivi_archivio("sotto/serie", 2, 3));
    EXPECT_FALSE(scrivi_archivio("../serie", 2, 3));
    EXPECT_TRUE(std::filesystem::is_empty("sotto"));
    EXPECT_FALSE(esiste("../serie.abc"));
}

TEST(ScriviArchivio, AFolderOfThatNameStopsTheSaveAndStays)
{
    CartellaTemporanea c;
    std::filesystem::create_directory("serie.abc");
    prepara(2);
    EXPECT_FALSE(scrivi_archivio("serie", 2, 3));
    EXPECT_TRUE(std::filesystem::is_directory("serie.abc"));
    EXPECT_EQ(prova::nomi_cartella(), std::vector<std::string>{"serie.abc"});
}

// A disk that fills up half-way (here: a file size limit of 150 bytes) must
// not cost the archive that was there, and is reported.
TEST(ScriviArchivio, AWriteThatFailsHalfWayLeavesTheOldArchive)
{
    CartellaTemporanea c;
    std::string vecchio = archivio("3", "2", "AAA", {"Uno", "Due", "Tre"});
    scrivi_file("serie.abc", vecchio);
    // Passing the size limit raises SIGXFSZ, which by default ends the process; once ignored, the
    // write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit prima;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
    // Only the soft limit is lowered, so it can be raised again afterwards. 150 falls inside the
    // 185 bytes of four teams, and the old archive, 164 bytes long, had to be written before this
    // point.
    rlimit limite{150, prima.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    prepara(4);
    bool scritto = scrivi_archivio("serie", 4, 3);
    // Lifted before the checks, so that neither their output nor a later test is bound by the
    // limit.
    setrlimit(RLIMIT_FSIZE, &prima);
    EXPECT_FALSE(scritto);
    EXPECT_EQ(leggi_file("serie.abc"), vecchio);
    EXPECT_EQ(prova::nomi_cartella(), std::vector<std::string>{"serie.abc"});
}

TEST(CaricaArchivio, NoiseAfterTheNulsIsIgnored)
{
    CartellaTemporanea c;
    scrivi_file("vecchio.abc", archivio("4", "2", "Como", {"Alfa", "Beta", "Gamma", "Delta"}));
    prepara(0);
    int n = 0, punti = 0;
    ASSERT_TRUE(carica_archivio("vecchio", &n, &punti));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(punti, 2);
    // The highlighted name is read as stored; making it team 1 is the set-up's job.
    EXPECT_STREQ(squ_vis, "Como");
    EXPECT_STREQ(squadre[0], "Alfa");
    EXPECT_STREQ(squadre[3], "Delta");
    EXPECT_EQ(squadre[4][0], '\0');
}

struct Numeri {
    const char *n, *punti;
    int atteso_n, attesi_punti;
};

// GoogleTest finds this by argument lookup and prints the two texts in place of the raw bytes of
// the struct.
void PrintTo(const Numeri& p, std::ostream* os) { *os << "n \"" << p.n << "\", points \"" << p.punti << "\""; }

class NumeroIniziale : public ::testing::TestWithParam<Numeri> {};

TEST_P(NumeroIniziale, NumbersAreTheLeadingIntegerOfTheirText)
{
    CartellaTemporanea c;
    const Numeri& p = GetParam();
    scrivi_file("a.abc", archivio(p.n, p.punti, "AAA", std::vector<std::string>(20, "X")));
    prepara(0);
    int n = 0, punti = 0;
    ASSERT_TRUE(carica_archivio("a", &n, &punti));
    EXPECT_EQ(n, p.atteso_n);
    EXPECT_EQ(punti, p.attesi_punti);
}

// Leading blanks and a plus sign are accepted and trailing text is dropped. 020 must give 20, so a
// leading zero does not mean octal, which would give 16.
INSTANTIATE_TEST_SUITE_P(Testi, NumeroIniziale,
                         ::testing::Values(Numeri{"4", "3", 4, 3}, Numeri{" 7 squadre", "+5", 7, 5},
                                           Numeri{"020", "15x", 20, 15}, Numeri{"1", "02", 1, 2}));

// Out of range, or no number at all: refused like a file that cannot be
// opened, and nothing of it reaches the tables.
class ArchivioRifiutato : public ::testing::TestWithParam<Numeri> {};

TEST_P(ArchivioRifiutato, IsRefusedBeforeTheNamesAreRead)
{
    CartellaTemporanea c;
    const Numeri& p = GetParam();
    // With 25 names even a count of 21 could be filled, so the refusal has to come from the number
    // itself.
    scrivi_file("a.abc", archivio(p.n, p.punti, "Ancona", std::vector<std::string>(25, "Intrusa")));
    prepara(0);
    // -7 is neither a valid count nor valid points, so finding it afterwards shows that a refusal
    // leaves the caller's variables alone.
    int n = -7, punti = -7;
    EXPECT_FALSE(carica_archivio("a", &n, &punti));
    EXPECT_EQ(n, -7);
    EXPECT_EQ(punti, -7);
    EXPECT_STREQ(squ_vis, "AAA");
    for (int i = 0; i < RIGHE_SQUADRE; i++)
        EXPECT_EQ(squadre[i][0], '\0') << i;
}

// The values just outside each range are here: 0 and 21 teams, 1 and 16 points. The twenty-digit
// count is too large for a 64-bit integer and must not wrap into an accepted one. The last two
// fields are not used by this test.
INSTANTIATE_TEST_SUITE_P(Testi, ArchivioRifiutato,
                         ::testing::Values(Numeri{"0", "3", 0, 0}, Numeri{"21", "3", 0, 0}, Numeri{"-4", "3", 0, 0},
                                           Numeri{"", "3", 0, 0}, Numeri{"quattro", "3", 0, 0},
                                           Numeri{"99999999999999999999", "3", 0, 0}, Numeri{"4", "1", 0, 0},
                                           Numeri{"4", "16", 0, 0}, Numeri{"4", "", 0, 0}));

TEST(CaricaArchivio, AnEmptyOrMissingFileIsRefused)
{
    CartellaTemporanea c;
    scrivi_file("vuoto.abc", "");
    int n = 0, punti = 0;
    EXPECT_FALSE(carica_archivio("vuoto", &n, &punti));
    EXPECT_FALSE(carica_archivio("manca", &n, &punti));
}

// Names a short file does not supply stay as the reset left them; one cut in
// the middle keeps what is there.
TEST(CaricaArchivio, AShortArchiveLeavesTheMissingNamesEmpty)
{
    CartellaTemporanea c;
    // The file stops three bytes into the third slot, at 101 + 42 + 3 = 146, while its count still
    // says 4.
    std::string s = archivio("4", "3", "AAA", {"Alfa", "Beta"}) + "Gam";
    scrivi_file("corto.abc", s);
    prepara(0);
    int n = 0, punti = 0;
    ASSERT_TRUE(carica_archivio("corto", &n, &punti));
    EXPECT_EQ(n, 4);
    EXPECT_STREQ(squadre[1], "Beta");
    EXPECT_STREQ(squadre[2], "Gam");
    EXPECT_EQ(squadre[3][0], '\0');
}

// A slot filled to the brim with no NUL is still one name of 20 characters.
TEST(CaricaArchivio, ANameWithoutItsNulIsCutToTwentyCharacters)
{
    CartellaTemporanea c;
    scrivi_file("pieno.abc", campo("1", 40) + campo("3", 40) + std::string(21, 'E') + std::string(21, 'N'));
    prepara(0);
    int n = 0, punti = 0;
    ASSERT_TRUE(carica_archivio("pieno", &n, &punti));
    EXPECT_EQ(std::string(squ_vis), std::string(20, 'E'));
    EXPECT_EQ(std::string(squadre[0]), std::string(20, 'N'));
}

TEST(CaricaArchivio, AnArchiveSpeltInCapitalsOpensByItsListedName)
{
    CartellaTemporanea c;
    scrivi_file("DOS.ABC", archivio("2", "2", "AAA", {"Uno", "Due"}));
    prepara(0);
    int n = 0, punti = 0;
    ASSERT_TRUE(carica_archivio("DOS", &n, &punti));
    EXPECT_STREQ(squadre[1], "Due");
    // The extension may be in capitals, but the name itself has to match in case.
    EXPECT_FALSE(carica_archivio("dos", &n, &punti));
}

TEST(CaricaArchivio, ANameWithASlashIsNotLookedFor)
{
    CartellaTemporanea c;
    std::filesystem::create_directory("sotto");
    // A well-formed archive really is there, so the refusal has to come from the slash in the
    // name.
    scrivi_file("sotto/serie.abc", archivio("2", "3", "AAA", {"Uno", "Due"}));
    int n = 0, punti = 0;
    EXPECT_FALSE(carica_archivio("sotto/serie", &n, &punti));
}

}  // namespace
