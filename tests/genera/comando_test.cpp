// ligar-calendario as a user runs it: what it refuses and says, that a
// refusal or a failed save leaves the folder exactly as it was, and what it
// makes of the names, the options and the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/name_check.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/ligar_calendario.h"

namespace {

namespace fs = std::filesystem;

// Everything in the folder, hidden files and sub-folders included.
std::map<std::string, std::string> fotografia()
{
    std::map<std::string, std::string> f;
    for (const auto& e : fs::recursive_directory_iterator("."))
        if (e.path().filename() != ".ligar-blocco")  // the folder's lock, made by the first save, stays
            f[e.path().string()] = e.is_directory() ? "<cartella>" : prova::leggi_file(e.path().string());
    return f;
}

// "Squadra 1" to "Squadra n", one a line.
std::string squadre_numerate(int n) { return prova::elenco(prova::nomi_squadre(n)); }

const std::string QUATTRO = "Alfa\nBeta\nGamma\nDelta\n";
const std::string AIUTO = "Per l'aiuto: ligar-calendario --help\n";

std::string di(const std::string& s) { return "ligar-calendario: " + s + "\n"; }

struct Rifiuto {
    const char* caso;
    std::vector<std::string> argomenti;
    std::string ingresso;
    int stato;
    std::string errori;
};

void PrintTo(const Rifiuto& r, std::ostream* os) { *os << r.caso; }

std::string molti_errori()
{
    std::string s;
    for (int i = 0; i < 12; i++)
        s += "\n";
    return s;
}

// clang-format off
const Rifiuto RIFIUTI[] = {
    // The command line.
    {"no name", {"--squadre", "-"}, QUATTRO, 2, di("manca il nome del campionato") + AIUTO},
    {"two names", {"a", "b", "-s", "-"}, QUATTRO, 2, di("un solo campionato alla volta: «b» è di troppo") + AIUTO},
    {"unknown long option", {"a", "-s", "-", "--colore", "x"}, QUATTRO, 2, di("opzione sconosciuta: --colore") + AIUTO},
    {"unknown short option", {"a", "-x", "-s", "-"}, QUATTRO, 2, di("opzione sconosciuta: -x") + AIUTO},
    {"no value", {"a", "--squadre"}, "", 2, di("--squadre vuole un valore") + AIUTO},
    {"a value for a flag", {"a", "-s", "-", "--sovrascrivi=si"}, QUATTRO, 2,
     di("--sovrascrivi non vuole un valore") + AIUTO},
    {"no teams", {"a"}, QUATTRO, 2,
     di("mancano le squadre: --squadre FILE, o --squadre - per l'ingresso standard") + AIUTO},
    {"points below 2", {"a", "-s", "-", "-p", "1"}, QUATTRO, 2,
     di("--punti vuole un numero da 2 a 15, non «1»") + AIUTO},
    {"points above 15", {"a", "-s", "-", "--punti=16"}, QUATTRO, 2,
     di("--punti vuole un numero da 2 a 15, non «16»") + AIUTO},
    {"points not a number", {"a", "-s", "-", "-p", "3x"}, QUATTRO, 2,
     di("--punti vuole un numero da 2 a 15, non «3x»") + AIUTO},
    {"negative seed", {"a", "-s", "-", "--seme", "-1"}, QUATTRO, 2,
     di("--seme vuole un numero intero da 0 a 18446744073709551615, non «-1»") + AIUTO},
    {"seed too large", {"a", "-s", "-", "-n", "18446744073709551616"}, QUATTRO, 2,
     di("--seme vuole un numero intero da 0 a 18446744073709551615, non «18446744073709551616»") + AIUTO},
    // Letters of earlier versions that ligar-esporta reads otherwise: the
    // new spelling, and nothing done, even where -f would have overwritten.
    {"the old folder letter", {"a", "-s", "-", "-c", "sotto"}, QUATTRO, 2,
     di("opzione sconosciuta: -c: la cartella ora è -C (--cartella), come in ligar-esporta") + AIUTO},
    {"the old overwrite letter", {"vecchio", "-s", "-", "-f"}, QUATTRO, 2,
     di("opzione sconosciuta: -f: per sostituire un campionato ora si scrive --sovrascrivi, per intero") + AIUTO},
    {"the old overwrite letter in a group", {"vecchio", "-fs", "-"}, QUATTRO, 2,
     di("opzione sconosciuta: -f: per sostituire un campionato ora si scrive --sovrascrivi, per intero") + AIUTO},

    // The championship's name.
    {"empty name", {"", "-s", "-"}, QUATTRO, 1, di("il nome del campionato è vuoto")},
    {"name with a slash", {"sotto/camp", "-s", "-"}, QUATTRO, 1,
     di("il nome del campionato «sotto/camp» contiene \"/\": i file vanno tutti nella cartella dei campionati")},
    {"hidden name", {".camp", "-s", "-"}, QUATTRO, 1,
     di("il nome del campionato «.camp» comincia con \".\": i suoi file sarebbero nascosti e il programma non li "
        "elencherebbe")},
    {"name too long", {"Campionato Provinciale", "-s", "-"}, QUATTRO, 1,
     di("il nome del campionato «Campionato Provinciale» ha 22 caratteri, al massimo 21")},
    {"name not in code page 437", {"Łódź", "-s", "-"}, QUATTRO, 1,
     di("il nome del campionato «Łódź» contiene «Ł» (U+0141), che in un nome non si può scrivere")},

    // The list of teams.
    {"no team", {"a", "-s", "-"}, "", 1, di("ingresso standard: 0 squadre, ne servono almeno 2")},
    {"one team", {"a", "-s", "-"}, "Alfa\n", 1, di("ingresso standard: 1 squadra, ne servono almeno 2")},
    {"21 teams", {"a", "-s", "-"}, squadre_numerate(21), 1, di("ingresso standard: 21 squadre, al massimo 20")},
    {"empty line", {"a", "-s", "-"}, "Alfa\n\nBeta\n", 1, di("ingresso standard, riga 2: nome vuoto")},
    {"line of blanks", {"a", "-s", "-"}, "Alfa\nBeta\n  \t \n", 1, di("ingresso standard, riga 3: nome vuoto")},
    {"duplicate", {"a", "-s", "-"}, "Alfa\nBeta\nAlfa\n", 1,
     di("ingresso standard, riga 3: «Alfa» c'è già alla riga 1")},
    {"duplicate but for blanks", {"a", "-s", "-"}, "Alfa\nBeta\n  Beta \r\n", 1,
     di("ingresso standard, riga 3: «Beta» c'è già alla riga 2")},
    {"name too long", {"a", "-s", "-"}, "Alfa\nPolisportiva Cittadel\n", 1,
     di("ingresso standard, riga 2: «Polisportiva Cittadel» ha 21 caratteri, al massimo 20")},
    {"long in characters, not bytes", {"a", "-s", "-"}, "Alfa\nSocietà Sportiva Forlì\n", 1,
     di("ingresso standard, riga 2: «Società Sportiva Forlì» ha 22 caratteri, al massimo 20")},
    {"letter code page 437 lacks", {"a", "-s", "-"}, "Alfa\nŁódź\n", 1,
     di("ingresso standard, riga 2: «Łódź» contiene «Ł» (U+0141), che in un nome non si può scrivere")},
    {"symbol code page 437 lacks", {"a", "-s", "-"}, "Alfa\n⚽ Club\n", 1,
     di("ingresso standard, riga 2: «⚽ Club» contiene «⚽» (U+26BD), che in un nome non si può scrivere")},
    {"sign the field refuses", {"a", "-s", "-"}, "Alfa\nLire £\n", 1,
     di("ingresso standard, riga 2: «Lire £» contiene «£» (U+00A3), che in un nome non si può scrivere")},
    {"control character", {"a", "-s", "-"}, "Alfa\tBeta\nGamma\n", 1,
     di("ingresso standard, riga 1: «Alfa\tBeta» contiene (U+0009), che in un nome non si può scrivere")},
    {"invisible blank", {"a", "-s", "-"}, "Alfa\nBeta\xC2\xA0" "Due\n", 1,
     di("ingresso standard, riga 2: «Beta\xC2\xA0" "Due» contiene (U+00A0), che in un nome non si può scrivere")},
    {"not UTF-8", {"a", "-s", "-"}, "Alfa\nCaf\xE9\n", 1, di("ingresso standard, riga 2: non è testo UTF-8")},
    {"every error at once, the first ten", {"a", "-s", "-"}, molti_errori(), 1,
     di("ingresso standard, riga 1: nome vuoto") + di("ingresso standard, riga 2: nome vuoto") +
         di("ingresso standard, riga 3: nome vuoto") + di("ingresso standard, riga 4: nome vuoto") +
         di("ingresso standard, riga 5: nome vuoto") + di("ingresso standard, riga 6: nome vuoto") +
         di("ingresso standard, riga 7: nome vuoto") + di("ingresso standard, riga 8: nome vuoto") +
         di("ingresso standard, riga 9: nome vuoto") + di("ingresso standard, riga 10: nome vuoto") +
         di("ingresso standard: e altri 2 errori")},
    {"no such file", {"a", "-s", "manca.txt"}, "", 1, di("manca.txt: non esiste")},
    {"a folder for a file", {"a", "-s", "sotto"}, "", 1, di("sotto: è una cartella")},
    {"too long for a list", {"a", "-s", "-"}, std::string(70000, 'x'), 1,
     di("ingresso standard: più di 65536 byte, non è un elenco di squadre")},

    // The highlighted team.
    {"highlighted team not listed", {"a", "-s", "-", "-e", "Omega"}, QUATTRO, 1,
     di("--evidenzia: «Omega» non è tra le squadre di ingresso standard")},
    {"highlighted team in other letters", {"a", "-s", "-", "--evidenzia", "alfa"}, QUATTRO, 1,
     di("--evidenzia: «alfa» non è tra le squadre di ingresso standard")},
    {"highlighted team empty", {"a", "-s", "-", "--evidenzia="}, QUATTRO, 1, di("--evidenzia: il nome è vuoto")},
    // The files say "no highlighted team" with this name.
    {"highlighted team AAA", {"a", "-s", "-", "-e", "AAA"}, "Alfa\nAAA\nBeta\n", 1,
     di("--evidenzia: «AAA» non si può evidenziare: nei file \"AAA\" vuol dire nessuna squadra evidenziata")},

    // Where the files go.
    {"no such folder", {"a", "-s", "-", "-C", "nessuna"}, QUATTRO, 1, di("la cartella «nessuna» non esiste")},
    {"a file for a folder", {"a", "-s", "-", "--cartella", "vecchio.cal"}, QUATTRO, 1,
     di("la cartella «vecchio.cal» non è una cartella")},
    {"a championship of that name", {"vecchio", "-s", "-"}, QUATTRO, 1,
     di("il campionato «vecchio» c'è già in «.» (vecchio.rsl, vecchio.cal, vecchio.rec): per sostituirlo, "
        "--sovrascrivi")},
    {"one file of that name", {"mezzo", "-s", "-"}, QUATTRO, 1,
     di("il campionato «mezzo» c'è già in «.» (mezzo.REC): per sostituirlo, --sovrascrivi")},
    {"a folder where a file goes", {"cartella", "-s", "-", "--sovrascrivi"}, QUATTRO, 1,
     di("il campionato «cartella» non è stato salvato in «.» (Quel nome non è di un file): i file che c'erano sono "
        "rimasti come erano")},
};
// clang-format on

class Rifiuti : public ::testing::TestWithParam<Rifiuto> {};

// Refused with its message and status, and not a byte of the folder changed:
// an old championship, the list, a half-named set and a folder in the way.
TEST_P(Rifiuti, SaysWhyAndWritesNothing)
{
    prova::CartellaTemporanea c;
    fs::create_directory("sotto");
    fs::create_directory("cartella.rec");
    ASSERT_EQ(prova::ligar_calendario({"vecchio", "-s", "-"}, QUATTRO).stato, 0);
    prova::scrivi_file("mezzo.REC", "");
    const auto prima = fotografia();

    const Rifiuto& r = GetParam();
    auto e = prova::ligar_calendario(r.argomenti, r.ingresso);
    EXPECT_EQ(e.stato, r.stato);
    EXPECT_EQ(e.errori, r.errori);
    EXPECT_EQ(e.uscita, "");
    EXPECT_EQ(fotografia(), prima);
}

INSTANTIATE_TEST_SUITE_P(Casi, Rifiuti, ::testing::ValuesIn(RIFIUTI));

// A name this system would read as a stream or a device is refused in the
// program's own words; one it takes as a file is a championship like any.
TEST(Nome, WhatTheSystemWouldMisreadIsRefused)
{
    const std::pair<std::string, std::string> casi[] = {
        {"CON", "non si può usare: \"CON\" è un nome del sistema"},
        {"lpt1.x", "non si può usare: \"lpt1\" è un nome del sistema"},
        {"a:b", "non si può usare: \":\" nel nome non ammesso"},
        {"fine ", "non si può usare: spazio finale non ammesso"},
        {"sotto\\x", "contiene \"\\\": i file vanno tutti nella cartella dei campionati"},
    };
    for (const auto& [nome, perche] : casi) {
        SCOPED_TRACE(nome);
        prova::CartellaTemporanea c;
        auto e = prova::ligar_calendario({nome, "-s", "-"}, QUATTRO);
        if (plat::WINDOWS_NAMES) {
            EXPECT_EQ(e.stato, 1);
            EXPECT_EQ(e.errori, di("il nome del campionato «" + nome + "» " + perche));
            EXPECT_TRUE(fotografia().empty());
        } else {
            EXPECT_EQ(e.stato, 0) << e.errori;
            EXPECT_TRUE(prova::esiste(nome + ".cal"));
        }
    }
}

// A save that cannot be completed, as on a full disk: a new name leaves
// nothing behind, a replaced championship stays whole as it was.
TEST(Salvataggio, AFullDiskLeavesTheFolderAsItWas)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(prova::ligar_calendario({"vecchio", "-s", "-"}, QUATTRO).stato, 0);
    const auto prima = fotografia();
    const std::vector<std::vector<std::string>> comandi = {
        {"nuovo", "-s", "-"}, {"nuovo", "-s", "-", "--sovrascrivi"}, {"vecchio", "-s", "-", "--sovrascrivi"}};
    for (const auto& argomenti : comandi) {
        const std::string& nome = argomenti[0];
        auto e = prova::ligar_calendario(argomenti, squadre_numerate(20), 2000);
        EXPECT_EQ(e.stato, 1) << nome;
        EXPECT_EQ(e.errori, di("il campionato «" + nome +
                               "» non è stato salvato in «.» (Disco pieno): i file che c'erano sono rimasti come "
                               "erano"));
        EXPECT_EQ(fotografia(), prima) << nome;
    }
    prova::Caricato k = prova::carica("vecchio");
    EXPECT_EQ(k.esito, CAMPIONATO_OK);
    EXPECT_EQ(k.nsquadre, 4);
}

// Copies started at one moment on one new name: one writes its championship,
// every other says the name is taken, and the files are the one's, whole.
// A look before saving cannot see a copy that saves in between.
TEST(Salvataggio, CopiesMakingOneNameAtOnceLeaveOneChampionship)
{
    prova::CartellaTemporanea c;
    constexpr int COPIE = 8;
    std::string comando;
    for (int i = 0; i < COPIE; i++) {
        std::string k = std::to_string(i);
        prova::scrivi_file("lista" + k, squadre_numerate(4 + 2 * i));  // its size tells whose it is
        comando += std::string("('") + LIGAR_CALENDARIO + "' gara -s lista" + k + " >uscita" + k + " 2>errori" + k +
                   "; echo $? >stato" + k + ") & ";
    }
    ASSERT_EQ(std::system((comando + "wait").c_str()), 0);
    int scritti = 0, chi = -1;
    for (int i = 0; i < COPIE; i++) {
        std::string k = std::to_string(i);
        if (prova::leggi_file("stato" + k) == "0\n") {
            scritti++;
            chi = i;
            continue;
        }
        EXPECT_EQ(prova::leggi_file("stato" + k), "1\n");
        EXPECT_EQ(prova::leggi_file("errori" + k),
                  di("il campionato «gara» c'è già in «.» (gara.rsl, gara.cal, gara.rec): per sostituirlo, "
                     "--sovrascrivi"));
    }
    ASSERT_EQ(scritti, 1);
    prova::Caricato k = prova::carica("gara");
    ASSERT_EQ(k.esito, CAMPIONATO_OK);
    EXPECT_EQ(k.nsquadre, 4 + 2 * chi);
}

// Names as people keep them: a byte order mark, Windows line ends, blanks
// around, accented letters, no line end at the end; the highlighted team
// named with blanks too. In its own folder, with its own points.
TEST(Squadre, AListAsPeopleWriteItBecomesTheNamesTheProgramTyped)
{
    prova::CartellaTemporanea c;
    fs::create_directory("campionati");
    prova::scrivi_file("squadre.txt", "\xEF\xBB\xBF  Forlì\r\nCantù \r\nPaternò\r\nSant'Elia\r\nNuova Società");
    auto e = prova::ligar_calendario({"Serie B", "--squadre", "squadre.txt", "--evidenzia", " Paternò ", "--punti", "2",
                                      "--cartella", "campionati"});
    ASSERT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(e.errori, "");
    EXPECT_EQ(e.uscita,
              "Campionato «Serie B» scritto in «campionati»: 5 squadre, 10 giornate, 2 punti per vittoria.\n");
    EXPECT_FALSE(prova::esiste("Serie B.cal"));

    fs::current_path("campionati");
    prova::Caricato k = prova::carica("Serie B");
    ASSERT_EQ(k.esito, CAMPIONATO_OK);
    EXPECT_EQ(k.punti_vittoria, 2);
    // Code page 437 in the files; the highlighted team first, as the set-up
    // puts it, the others in list order.
    const char* attese[] = {"Patern\x95", "Forl\x8D", "Cant\x97", "Sant'Elia", "Nuova Societ\x85"};
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(squadre[i], attese[i]) << i;
        EXPECT_EQ(record[i].evidenza, i == 0) << i;
    }
    EXPECT_STREQ(squ_vis, "Patern\x95");
    // The bytes after a name are zero, as in the program's fresh name field.
    const std::string cal = prova::leggi_file("Serie B.cal");
    EXPECT_EQ(cal.substr(0, LUNG_NOME), std::string("Patern\x95", 7) + std::string(LUNG_NOME - 7, '\0'));
    EXPECT_EQ(cal.size(), static_cast<size_t>(LUNG_NOME * 6 + 2 * LUNG_NOME * 2 * 10));
}

// Every way of writing the options reaches the same championship.
TEST(RigaDiComando, LongShortAndJoinedOptionsMeanTheSame)
{
    prova::CartellaTemporanea c;
    auto a = prova::ligar_calendario({"--seme", "7", "--punti", "4", "--squadre", "-", "--sovrascrivi", "--", "-uno"},
                                     squadre_numerate(6));
    ASSERT_EQ(a.stato, 0) << a.errori;
    const std::string prima = prova::tre_file("-uno");
    fs::remove("-uno.rsl");
    fs::remove("-uno.cal");
    fs::remove("-uno.rec");
    auto b = prova::ligar_calendario({"--seme=7", "-p4", "-s-", "--sovrascrivi", "--", "-uno"}, squadre_numerate(6));
    ASSERT_EQ(b.stato, 0) << b.errori;
    EXPECT_EQ(prova::tre_file("-uno"), prima);
    EXPECT_EQ(prova::leggi_file("-uno.rsl").substr(0, 5), "6 4\r\n");
}

TEST(RigaDiComando, HelpAndVersionWriteNothingElse)
{
    prova::CartellaTemporanea c;
    auto aiuto = prova::ligar_calendario({"campionato", "--help"});
    EXPECT_EQ(aiuto.stato, 0);
    EXPECT_EQ(aiuto.uscita.rfind("Uso: ligar-calendario [OPZIONI] NOME --squadre FILE|-\n", 0), 0u) << aiuto.uscita;
    EXPECT_NE(aiuto.uscita.find("--sovrascrivi"), std::string::npos);
    auto versione = prova::ligar_calendario({"-V"});
    EXPECT_EQ(versione.stato, 0);
    EXPECT_EQ(versione.uscita, std::string("ligar-calendario (Ligar) ") + LIGAR_VERSIONE + "\n");
    EXPECT_EQ(aiuto.errori + versione.errori, "");
    EXPECT_TRUE(fotografia().empty());
}

// The championship that was there is replaced whole, by one of another size.
TEST(Sovrascrivi, ReplacesTheWholeChampionship)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(prova::ligar_calendario({"camp", "-s", "-"}, squadre_numerate(20)).stato, 0);
    auto e = prova::ligar_calendario({"camp", "-s", "-", "--sovrascrivi"}, QUATTRO);
    ASSERT_EQ(e.stato, 0) << e.errori;
    prova::Caricato k = prova::carica("camp");
    ASSERT_EQ(k.esito, CAMPIONATO_OK);
    EXPECT_EQ(k.nsquadre, 4);
    EXPECT_STREQ(squadre[3], "Delta");
    EXPECT_EQ(fotografia().size(), 3u) << "the three files and nothing left over";
}

// The first leg of six teams in list order, as Berger's tables give it with
// the fixed place's breaks moved off the ends of the leg: what an organiser
// publishes stays what the command makes.
TEST(Sorteggio, WithoutASeedTheTablesTakeTheListOrder)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(prova::ligar_calendario({"camp", "-s", "-"}, squadre_numerate(6)).stato, 0);
    prova::Caricato k = prova::carica("camp");
    const std::vector<prova::Turno> andata = {
        {{5, 0}, {1, 4}, {2, 3}}, {{3, 5}, {4, 2}, {0, 1}}, {{5, 1}, {2, 0}, {3, 4}},
        {{5, 4}, {0, 3}, {1, 2}}, {{2, 5}, {3, 1}, {4, 0}},
    };
    EXPECT_EQ(std::vector<prova::Turno>(k.giornate.begin(), k.giornate.begin() + 5), andata);
}

// A draw made in public can be made again: the same seed gives the same
// files, today and in later versions; another seed another calendar.
TEST(Sorteggio, TheSameSeedGivesTheSameCalendar)
{
    prova::CartellaTemporanea c;
    for (const char* nome : {"a", "b"})
        ASSERT_EQ(prova::ligar_calendario({nome, "-s", "-", "--seme", "2024"}, squadre_numerate(20)).stato, 0);
    ASSERT_EQ(prova::ligar_calendario({"c", "-s", "-", "--seme", "2025"}, squadre_numerate(20)).stato, 0);
    ASSERT_EQ(prova::ligar_calendario({"d", "-s", "-"}, squadre_numerate(20)).stato, 0);
    EXPECT_EQ(prova::tre_file("a"), prova::tre_file("b"));
    EXPECT_NE(prova::leggi_file("a.cal"), prova::leggi_file("c.cal"));
    EXPECT_NE(prova::leggi_file("a.cal"), prova::leggi_file("d.cal"));
    // The seed orders the places, not the rows: the list stays the team list.
    EXPECT_EQ(prova::leggi_file("a.rec"), prova::leggi_file("d.rec"));

    ASSERT_EQ(prova::ligar_calendario({"sei", "-s", "-", "--seme", "2024"}, squadre_numerate(6)).stato, 0);
    prova::Caricato k = prova::carica("sei");
    ASSERT_EQ(k.esito, CAMPIONATO_OK);
    // Round 1 places every team, so it pins the whole draw.
    EXPECT_EQ(k.giornate[0], (prova::Turno{{1, 4}, {0, 2}, {5, 3}}));
}

}  // namespace
