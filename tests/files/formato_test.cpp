// The three championship files on disk: their exact layout, a load that gives
// back what was saved, bad files refused without touching memory, a failed save
// that keeps the old files, letter case of the extensions, and the listing.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/file_campionato.h"
#include "files/formato.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/cartella.h"

namespace {

namespace fs = std::filesystem;
using prova::leggi_file;
using prova::scrivi_file;

// A championship as the program would hold it: n teams, the first `definite`
// rounds entered, the first `giocate` of them played. Stale bytes are left
// behind the names and the results on purpose, as files of earlier builds
// bring them ("V0-3", what their reset left of a score): the files must
// carry them.
void crea(int n, int definite, int giocate, int pv = 3)
{
    azzera_memoria_programma();
    std::memset(squadre, '#', sizeof squadre);
    std::memset(matrice, '#', sizeof matrice);
    iniz();
    for (auto& giornata : risultati)
        for (auto& r : giornata)
            std::strcpy(r, "V0-3");
    std::memset(squ_vis, '#', sizeof squ_vis);
    for (int i = 0; i < n; i++) {
        std::snprintf(squadre[i], LUNG_NOME, "Squadra %c", 'A' + i);
        std::strcpy(record[i].nome, squadre[i]);
    }
    std::strcpy(squ_vis, squadre[1]);
    int m_max = incontri_per_giornata(n);
    for (int g = 0; g < definite; g++) {
        for (int m = 0; m < m_max; m++) {
            std::strcpy(matrice[g][m][0], squadre[(g + m) % n]);
            std::strcpy(matrice[g][m][1], squadre[(g + n - 1 - m) % n]);
        }
    }
    for (int g = 0; g < giocate; g++) {
        for (int m = 0; m < m_max; m++) {
            if (m == 1 && g == 0) {
                std::strcpy(risultati[g][m], MARCA_POS);
                continue;
            }
            scrivi_risultato(risultati[g][m], (g + 2 * m) % 4, (3 * g + m) % 3);
        }
    }
    // The records are what the results count to, as the program keeps them,
    // with a penalty that takes a team below zero.
    for (int g = 0; g < giocate && g < definite; g++)
        for (int m = 0; m < m_max; m++)
            if (risultato_punteggio(risultati[g][m])) {
                int h, a;
                leggi_risultato(risultati[g][m], &h, &a);
                conta_risultato(trova_squadra(matrice[g][m][0], n), trova_squadra(matrice[g][m][1], n), h, a, pv);
            }
    record[0].punti = static_cast<int16_t>(record[0].punti - 40);
    for (int i = 0; i < n; i++)
        record[i].evidenza = i == 1;
}

// Everything a load could touch, to show that a refused one touched nothing.
struct Memoria {
    // The arrays copy the sizes of the globals exactly, since fotografa() copies by the size of
    // the global and uguali() compares by the size of the member.
    char squadre_[RIGHE_SQUADRE][LUNG_NOME];
    char squ_vis_[LUNG_NOME];
    char matrice_[MAX_GIORNATE][MAX_INCONTRI][2][LUNG_NOME];
    char risultati_[MAX_GIORNATE][MAX_INCONTRI][LUNG_RISULTATO];
    RecordSquadra record_[RIGHE_SQUADRE];
    char file_[LUNG_FILE];
    // Number of teams, ngiornate and points a win, in that order. They are the caller's variables
    // and not globals, so they are handed in separately.
    int16_t contatori[3];
};

// Takes the three counters as a pointer to an array of at least three, as the size copied comes
// from the member and not from the argument.
Memoria fotografa(const int16_t* contatori)
{
    Memoria m{};
    std::memcpy(m.squadre_, squadre, sizeof squadre);
    std::memcpy(m.squ_vis_, squ_vis, sizeof squ_vis);
    std::memcpy(m.matrice_, matrice, sizeof matrice);
    std::memcpy(m.risultati_, risultati, sizeof risultati);
    std::memcpy(m.record_, record, sizeof record);
    std::memcpy(m.file_, file, sizeof file);
    std::memcpy(m.contatori, contatori, sizeof m.contatori);
    return m;
}

// Compares raw bytes, so even a change behind the NUL of a name counts as memory touched. Going
// member by member keeps any padding of Memoria out of the result.
bool uguali(const Memoria& a, const Memoria& b)
{
    return !std::memcmp(a.squadre_, b.squadre_, sizeof a.squadre_) &&
           !std::memcmp(a.squ_vis_, b.squ_vis_, sizeof a.squ_vis_) &&
           !std::memcmp(a.matrice_, b.matrice_, sizeof a.matrice_) &&
           !std::memcmp(a.risultati_, b.risultati_, sizeof a.risultati_) &&
           !std::memcmp(a.record_, b.record_, sizeof a.record_) && !std::memcmp(a.file_, b.file_, sizeof a.file_) &&
           !std::memcmp(a.contatori, b.contatori, sizeof a.contatori);
}

// Counts the line ends and checks on the way that each LF follows a CR: "4 3\r\n2\r\n" gives 2.
// The check is an EXPECT, so the count goes on after a bad line.
int righe(const std::string& testo)
{
    int n = 0;
    for (size_t i = 0; i < testo.size(); i++) {
        if (testo[i] == '\n') {
            EXPECT_TRUE(i > 0 && testo[i - 1] == '\r') << "a line without CR at byte " << i;
            n++;
        }
    }
    return n;
}

struct Tre {
    std::string rsl, cal, rec;
};

// Reads the lower-case names only; a test that renames extensions has to read its files by their
// own names.
Tre leggi_tre(const std::string& base)
{
    return {leggi_file(base + ".rsl"), leggi_file(base + ".cal"), leggi_file(base + ".rec")};
}

TEST(FileCampionato, SizesFollowTheCountsOfTeamsAndDefinedRounds)
{
    prova::CartellaTemporanea c;
    struct Caso {
        // The last three are the expected lines of ".rsl" and the expected bytes of ".cal" and
        // ".rec".
        int n, definite, righe, cal, rec;
    };
    // The results take two header lines and one line per match of the whole season, defined or
    // not; the calendar stores only the defined rounds. Four teams with three rounds: 2 + 6 * 2 =
    // 14 lines, 21 * 5 + 84 * 3 = 357 bytes of calendar, 4 * 67 = 268 of records. One team has no
    // matches at all, which leaves two lines and two names.
    for (Caso k : {Caso{4, 3, 2 + 6 * 2, 357, 268}, Caso{5, 4, 2 + 10 * 2, 21 * 6 + 84 * 4, 5 * 67},
                   Caso{20, 38, 2 + 38 * 10, 21 * 21 + 420 * 38, 20 * 67}, Caso{1, 0, 2, 42, 67}}) {
        crea(k.n, k.definite, 0);
        // ngiornate is the index of the last defined round, hence one less than their count; with
        // no round defined it is 0.
        ASSERT_EQ(salva_campionato("c", k.n, k.definite > 0 ? k.definite - 1 : 0, 3), CAMPIONATO_OK);
        Tre t = leggi_tre("c");
        EXPECT_EQ(righe(t.rsl), k.righe) << k.n;
        EXPECT_EQ(t.cal.size(), static_cast<size_t>(k.cal)) << k.n;
        EXPECT_EQ(t.rec.size(), static_cast<size_t>(k.rec)) << k.n;
        // Nothing entered yet: every result line is an empty entry.
        size_t p = t.rsl.find("\r\n", t.rsl.find("\r\n") + 2) + 2;
        // p moves from the start of one line to the start of the next. With one team the text ends
        // after the header, so the loop does not run.
        for (; p < t.rsl.size(); p = t.rsl.find("\r\n", p) + 2)
            EXPECT_EQ(t.rsl[p], 'V') << k.n << " at " << p;
    }
}

TEST(FileCampionato, FieldsAreLaidOutByteForByte)
{
    prova::CartellaTemporanea c;
    crea(5, 2, 1);
    // A negative value and one with two different bytes show the sign and the byte order on disk:
    // -3 must come out as FD FF and 0x1234 as 34 12.
    record[2].media_inglese = -3;
    record[2].subiti_casa = 0x1234;
    ASSERT_EQ(salva_campionato("c", 5, 1, 2), CAMPIONATO_OK);
    Tre t = leggi_tre("c");

    // Teams and points a win share the first line, ngiornate has the second; together they are 8
    // bytes, which is where the results start.
    EXPECT_EQ(t.rsl.substr(0, 8), "5 2\r\n1\r\n");
    const std::string giornata0 = std::string(risultati[0][0]) + "\r\nPos.\r\n";
    EXPECT_EQ(t.rsl.substr(8, giornata0.size()), giornata0);

    // Whole 21-byte fields, the bytes after the NUL included.
    EXPECT_EQ(t.cal.substr(0, 21), std::string(squ_vis, 21));
    EXPECT_NE(t.cal.substr(0, 21).find('#'), std::string::npos);
    // Field 0 is the highlighted team, so team i sits in field 1 + i.
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(t.cal.substr(21 * (1 + i), 21), std::string(squadre[i], 21));
    // Six name fields end at 6 * 21 = 126. A round of five teams is two matches of two names, 4 *
    // 21 = 84 bytes, so round 1 starts at 210.
    EXPECT_EQ(t.cal.substr(126, 84), std::string(matrice[0][0][0], 84));  // round 0, both matches
    EXPECT_EQ(t.cal.substr(210, 84), std::string(matrice[1][0][0], 84));

    // A record is a 21-byte name followed by two-byte numbers up to byte 67, with no padding:
    // offset 35 is 21 + 7 * 2, and the number at 65 is the last one.
    const std::string r2 = t.rec.substr(2 * 67, 67);
    EXPECT_EQ(r2.substr(0, 21), std::string(record[2].nome, 21));
    EXPECT_EQ(r2.substr(35, 2), std::string("\xFD\xFF", 2));  // media_inglese, little-endian
    EXPECT_EQ(r2.substr(65, 2), std::string("\x34\x12", 2));
    EXPECT_EQ(t.rec.substr(67 + 37, 2), std::string("\x01\x00", 2));  // evidenza of team 1
}

TEST(FileCampionato, SaveLoadSaveGivesTheSameFilesAndTheSameChampionship)
{
    prova::CartellaTemporanea c;
    for (int n : {4, 5, 20}) {
        int r = giornate_totali(n);
        // The three values are an early round, the last round by its index, and R itself, which
        // also means that every round is defined.
        for (int ngiornate : {2, r - 1, r}) {
            int definite = ngiornate < r ? ngiornate + 1 : r;
            // Always below `definite`, which is at least 3 here, so round `giocate` is defined but
            // not played: 3 rounds give 2, 38 give 20. That leaves the next line a real slot to
            // empty.
            int giocate = definite / 2 + 1;
            crea(n, definite, giocate);
            risultati[giocate][0][0] = '\0';  // an empty slot is saved as "V"
            ASSERT_EQ(salva_campionato("prima", n, ngiornate, 3), CAMPIONATO_OK);
            Memoria salvata;
            std::memcpy(salvata.record_, record, sizeof record);
            std::memcpy(salvata.squadre_, squadre, sizeof squadre);

            // Different teams, counters and points a win, so a value the load forgot to set would
            // show up as a leftover of this championship.
            crea(7, 3, 2, 2);  // something else in memory
            std::strcpy(file, "altro");
            int16_t ns = 7, ng = 2, pv = 2;
            char nome[LUNG_NOME_FILE];
            ASSERT_EQ(carica_campionato("prima", &ns, &ng, &pv, file, nome), CAMPIONATO_OK);
            EXPECT_EQ(ns, n);
            EXPECT_EQ(ng, ngiornate);
            EXPECT_EQ(pv, 3);
            EXPECT_STREQ(file, "prima");
            // The files hold n teams, so only the first n rows can be compared; what lies beyond
            // them is not part of the promise.
            EXPECT_EQ(std::memcmp(record, salvata.record_, sizeof(RecordSquadra) * static_cast<size_t>(n)), 0);
            EXPECT_EQ(std::memcmp(squadre, salvata.squadre_, LUNG_NOME * static_cast<size_t>(n)), 0);
            EXPECT_EQ(prima_giornata_libera(n), definite);
            EXPECT_EQ(risultati[giocate][0][0], 'V');

            // Saving what was just loaded into a second set covers the calendar and the results
            // too, which the comparisons above check only in part.
            ASSERT_EQ(salva_campionato("seconda", ns, ng, pv), CAMPIONATO_OK);
            Tre a = leggi_tre("prima"), b = leggi_tre("seconda");
            EXPECT_EQ(a.rsl, b.rsl) << n << " " << ngiornate;
            EXPECT_EQ(a.cal, b.cal) << n << " " << ngiornate;
            EXPECT_EQ(a.rec, b.rec) << n << " " << ngiornate;
        }
    }
}

// Files as the old program could leave them, or as a person could touch them
// up with an editor, that still hold a sound championship.
TEST(FileCampionato, ToleratedVariantsLoadAsTheOldProgramLoadedThem)
{
    prova::CartellaTemporanea c;
    crea(4, 3, 2);
    ASSERT_EQ(salva_campionato("c", 4, 2, 3), CAMPIONATO_OK);
    const Tre buoni = leggi_tre("c");
    char nome[LUNG_NOME_FILE];
    int16_t ns, ng, pv;
    auto carica = [&] { return carica_campionato("c", &ns, &ng, &pv, file, nome); };
    const std::string risultati_file = buoni.rsl.substr(buoni.rsl.find("\r\n", 5) + 2);
    ASSERT_EQ(carica(), CAMPIONATO_OK);
    const std::string ultimo = risultati[1][1];

    // A round confirmed after ngiornate (an entry broken off by the old
    // program) is taken with the rounds before it, and ngiornate with it.
    scrivi_file("c.rsl", "4 3\n1\n" + risultati_file);
    ASSERT_EQ(carica(), CAMPIONATO_OK);
    EXPECT_EQ(ng, 2);
    EXPECT_EQ(prima_giornata_libera(4), 3);
    EXPECT_STREQ(risultati[0][1], "Pos.");

    // Line ends and blanks of any kind; Ctrl-Z ends the text, as it ended it
    // for the old machines' runtime, and what follows it is not looked at.
    std::string spaziato = "4\t3\n\n 2 \n";
    for (char ch : risultati_file)
        spaziato += ch == '\r' ? ' ' : ch;
    scrivi_file("c.rsl", spaziato +
                             "\x1A"
                             "9-9 ???");
    ASSERT_EQ(carica(), CAMPIONATO_OK);
    EXPECT_EQ(risultati[1][1], ultimo);

    // A text that runs out where only empty results would follow.
    scrivi_file("c.rsl", buoni.rsl.substr(0, buoni.rsl.size() - 2 * 3));
    ASSERT_EQ(carica(), CAMPIONATO_OK);
    EXPECT_EQ(risultati[2][1][0], 'V');

    // Fewer rounds stored than ngiornate promises, the last one without results.
    scrivi_file("c.rsl", buoni.rsl);
    scrivi_file("c.cal", buoni.cal.substr(0, buoni.cal.size() - 84));
    ASSERT_EQ(carica(), CAMPIONATO_OK);
    EXPECT_EQ(prima_giornata_libera(4), 2);

    // Whole rounds stored after the ones ngiornate names, up to the last.
    scrivi_file("c.cal", buoni.cal + buoni.cal.substr(105));
    ASSERT_EQ(carica(), CAMPIONATO_OK);
    EXPECT_EQ(prima_giornata_libera(4), 6);

    // A team playing itself, as a correction of a round may leave it.
    std::string cal = buoni.cal;
    cal.replace(105 + 2 * 84 + 42 + 21, 21, cal.substr(105 + 2 * 84 + 42, 21));
    scrivi_file("c.cal", cal);
    scrivi_file("c.rec", buoni.rec);
    ASSERT_EQ(carica(), CAMPIONATO_OK);
    EXPECT_STREQ(matrice[2][1][0], matrice[2][1][1]);
}

// The results of the rounds not yet in the calendar are empty tokens that
// may carry the bytes of an older score ("V0-3": an earlier build's reset
// replaced only the first). A load keeps them as the file has them, whatever
// the memory held before, so the same files save back to the same bytes;
// and a text that stops early saves back its missing results as plain "V".
TEST(FileCampionato, ALoadedChampionshipSavesBackItsOwnBytesWhateverWasInMemory)
{
    prova::CartellaTemporanea c;
    crea(4, 3, 2);
    ASSERT_EQ(salva_campionato("c", 4, 2, 3), CAMPIONATO_OK);
    const Tre buoni = leggi_tre("c");
    const std::size_t ultimo = buoni.rsl.rfind("\r\n", buoni.rsl.size() - 3) + 2;
    ASSERT_EQ(buoni.rsl.substr(ultimo), "V0-3\r\n") << "what an earlier reset left of a score";
    const std::string corto = buoni.rsl.substr(0, ultimo);
    for (const std::string& testo : {buoni.rsl, corto}) {
        scrivi_file("c.rsl", testo);
        // Another championship in memory first, its results in every round.
        crea(4, 6, 6);
        int16_t ns, ng, pv;
        char nome[LUNG_NOME_FILE];
        ASSERT_EQ(carica_campionato("c", &ns, &ng, &pv, file, nome), CAMPIONATO_OK);
        ASSERT_EQ(salva_campionato("d", ns, ng, pv), CAMPIONATO_OK);
        EXPECT_EQ(leggi_file("d.rsl"), testo == corto ? corto + "V\r\n" : testo);
        EXPECT_EQ(leggi_file("d.cal"), buoni.cal);
        EXPECT_EQ(leggi_file("d.rec"), buoni.rec);
    }
}

// Every case starts from a good championship on disk and another one in
// memory; each is refused with its message and leaves memory byte for byte.
TEST(FileCampionato, BadFilesAreRefusedAndMemoryStaysAsItWas)
{
    prova::CartellaTemporanea c;
    crea(4, 3, 2);
    ASSERT_EQ(salva_campionato("c", 4, 2, 3), CAMPIONATO_OK);
    const Tre buoni = leggi_tre("c");
    const std::string testa = "4 3\r\n2\r\n";
    crea(4, 3, 3);
    ASSERT_EQ(salva_campionato("altro", 4, 2, 3), CAMPIONATO_OK);
    const Tre altri = leggi_tre("altro");
    const std::string nome0(squadre[0], 21);
    std::string senza_nul(21, 'x');

    struct Caso {
        const char* cosa;
        std::function<void()> guasta;
        int esito;
        const char* file;
    };
    const std::vector<Caso> casi = {
        {"rsl empty", [] { scrivi_file("c.rsl", ""); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"rsl cut before ngiornate", [] { scrivi_file("c.rsl", "4 3\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"21 teams", [] { scrivi_file("c.rsl", "21 3\r\n2\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"-1 teams", [] { scrivi_file("c.rsl", "-1 3\r\n2\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"0 teams", [] { scrivi_file("c.rsl", "0 3\r\n0\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"teams not a number", [] { scrivi_file("c.rsl", "4x 3\r\n2\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"1 point a win", [] { scrivi_file("c.rsl", "4 1\r\n2\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"16 points a win", [] { scrivi_file("c.rsl", "4 16\r\n2\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"ngiornate 99", [] { scrivi_file("c.rsl", "4 3\r\n99\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"ngiornate -1", [] { scrivi_file("c.rsl", "4 3\r\n-1\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"ngiornate R + 1", [] { scrivi_file("c.rsl", "4 3\r\n7\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"30-character token", [&] { scrivi_file("c.rsl", testa + "1-0\r\n" + std::string(30, '1') + "\r\n"); },
         CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"10-character V token", [&] { scrivi_file("c.rsl", testa + "VVVVVVVVVV\r\n"); }, CAMPIONATO_NON_VALIDO,
         "c.rsl"},
        {"token of no encoding", [&] { scrivi_file("c.rsl", testa + "3-x\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"leading zero", [&] { scrivi_file("c.rsl", testa + "07-0\r\n"); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"NUL in a token",
         [&] {
             scrivi_file("c.rsl", testa + std::string("1-\0"
                                                      "0\r\n",
                                                      6));
         },
         CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"cal shorter than its teams", [&] { scrivi_file("c.cal", buoni.cal.substr(0, 21 * 4)); },
         CAMPIONATO_NON_VALIDO, "c.cal"},
        {"cal with a round cut short", [&] { scrivi_file("c.cal", buoni.cal.substr(0, buoni.cal.size() - 1)); },
         CAMPIONATO_NON_VALIDO, "c.cal"},
        {"calendar name that is no team",
         [&] {
             std::string cal = buoni.cal;
             cal.replace(105 + 84 + 42 + 21, 21, std::string("Nessuno\0", 8) + std::string(13, 'q'));
             scrivi_file("c.cal", cal);
         },
         CAMPIONATO_NON_VALIDO, "c.cal"},
        {"calendar round without its first name",
         [&] {
             std::string cal = buoni.cal;
             cal[105 + 84] = '\0';
             scrivi_file("c.cal", cal);
         },
         CAMPIONATO_NON_VALIDO, "c.cal"},
        {"team name without its NUL",
         [&] {
             std::string cal = buoni.cal;
             cal.replace(21 * 4, 21, senza_nul);
             scrivi_file("c.cal", cal);
         },
         CAMPIONATO_NON_VALIDO, "c.cal"},
        {"highlighted team without its NUL",
         [&] {
             std::string cal = buoni.cal;
             cal.replace(0, 21, senza_nul);
             scrivi_file("c.cal", cal);
         },
         CAMPIONATO_NON_VALIDO, "c.cal"},
        {"rec one record short", [&] { scrivi_file("c.rec", buoni.rec.substr(0, 3 * 67)); }, CAMPIONATO_NON_VALIDO,
         "c.rec"},
        {"record name without its NUL",
         [&] {
             std::string rec = buoni.rec;
             rec.replace(67 * 3, 21, senza_nul);
             scrivi_file("c.rec", rec);
         },
         CAMPIONATO_NON_VALIDO, "c.rec"},
        // Files that each keep the format but do not belong together.
        {"rsl cut at a line end",
         [&] { scrivi_file("c.rsl", buoni.rsl.substr(0, buoni.rsl.find("\r\n", testa.size() + 12) + 2)); },
         CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"rsl with a Ctrl-Z inside",
         [&] {
             std::string rsl = buoni.rsl;
             rsl[testa.size() + 5] = '\x1A';
             scrivi_file("c.rsl", rsl);
         },
         CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"rsl of another championship", [&] { scrivi_file("c.rsl", altri.rsl); }, CAMPIONATO_NON_VALIDO, "c.rec"},
        {"rec of another championship", [&] { scrivi_file("c.rec", altri.rec); }, CAMPIONATO_NON_VALIDO, "c.rec"},
        {"a score changed",
         [&] {
             std::string rsl = buoni.rsl;
             rsl.replace(rsl.find("1-0"), 3, "2-0");
             scrivi_file("c.rsl", rsl);
         },
         CAMPIONATO_NON_VALIDO, "c.rec"},
        {"points above what the results give",
         [&] {
             std::string rec = buoni.rec;
             rec[67 + 21] = static_cast<char>(rec[67 + 21] + 1);
             scrivi_file("c.rec", rec);
         },
         CAMPIONATO_NON_VALIDO, "c.rec"},
        {"records in another order", [&] { scrivi_file("c.rec", buoni.rec.substr(67) + buoni.rec.substr(0, 67)); },
         CAMPIONATO_NON_VALIDO, "c.rec"},
        {"two teams of one name",
         [&] {
             std::string cal = buoni.cal;
             cal.replace(21 * 2, 21, cal.substr(21, 21));
             scrivi_file("c.cal", cal);
         },
         CAMPIONATO_NON_VALIDO, "c.cal"},
        {"a result where the calendar has no round",
         [&] { scrivi_file("c.cal", buoni.cal.substr(0, buoni.cal.size() - 2 * 84)); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        // What no writer writes: each writes its files afresh, of their exact
        // size; the highlighted name is "AAA" or a team's, its flag 0 or 1.
        {"a token after the last round's", [&] { scrivi_file("c.rsl", buoni.rsl + "V\r\n"); }, CAMPIONATO_NON_VALIDO,
         "c.rsl"},
        {"a score in a round the calendar does not have yet",
         [&] {
             scrivi_file("c.rsl", buoni.rsl.substr(0, buoni.rsl.rfind("\r\n", buoni.rsl.size() - 3) + 2) + "1-0\r\n");
         },
         CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"rsl longer than any text of a championship",
         [&] { scrivi_file("c.rsl", buoni.rsl + std::string(LETTURA_MAX_RSL, ' ')); }, CAMPIONATO_NON_VALIDO, "c.rsl"},
        {"a byte after the last round", [&] { scrivi_file("c.cal", buoni.cal + "x"); }, CAMPIONATO_NON_VALIDO, "c.cal"},
        {"a round after the last of the calendar",
         [&] { scrivi_file("c.cal", buoni.cal + buoni.cal.substr(105) + buoni.cal.substr(105, 2 * 84)); },
         CAMPIONATO_NON_VALIDO, "c.cal"},
        {"a round of no team's names after the stored ones",
         [&] { scrivi_file("c.cal", buoni.cal + std::string(84, 'q')); }, CAMPIONATO_NON_VALIDO, "c.cal"},
        {"a highlighted name that is no team's",
         [&] {
             std::string cal = buoni.cal;
             cal.replace(0, 8, std::string("Nessuno\0", 8));
             scrivi_file("c.cal", cal);
         },
         CAMPIONATO_NON_VALIDO, "c.cal"},
        {"bytes after the records", [&] { scrivi_file("c.rec", buoni.rec + std::string(200, '\x1A')); },
         CAMPIONATO_NON_VALIDO, "c.rec"},
        {"the highlight flag 2",
         [&] {
             std::string rec = buoni.rec;
             rec[67 + 21 + 2 * 8] = 2;
             scrivi_file("c.rec", rec);
         },
         CAMPIONATO_NON_VALIDO, "c.rec"},
        {"the highlight flag -1",
         [&] {
             std::string rec = buoni.rec;
             rec.replace(21 + 2 * 8, 2, "\xFF\xFF");
             scrivi_file("c.rec", rec);
         },
         CAMPIONATO_NON_VALIDO, "c.rec"},
        {"missing rsl", [] { fs::remove("c.rsl"); }, CAMPIONATO_NON_TROVATO, "c.rsl"},
        {"missing cal", [] { fs::remove("c.cal"); }, CAMPIONATO_NON_TROVATO, "c.cal"},
        {"missing rec", [] { fs::remove("c.rec"); }, CAMPIONATO_NON_TROVATO, "c.rec"},
        {"rec is a folder",
         [] {
             fs::remove("c.rec");
             fs::create_directory("c.rec");
         },
         CAMPIONATO_NON_TROVATO, "c.rec"},
    };

    for (const Caso& k : casi) {
        fs::remove_all("c.rec");
        scrivi_file("c.rsl", buoni.rsl);
        scrivi_file("c.cal", buoni.cal);
        scrivi_file("c.rec", buoni.rec);
        k.guasta();
        crea(6, 4, 3, 2);
        std::strcpy(file, "in memoria");
        int16_t contatori[3] = {6, 3, 2};
        const Memoria prima = fotografa(contatori);
        char nome[LUNG_NOME_FILE] = "";
        EXPECT_EQ(carica_campionato("c", &contatori[0], &contatori[1], &contatori[2], file, nome), k.esito) << k.cosa;
        EXPECT_STREQ(nome, k.file) << k.cosa;
        EXPECT_TRUE(uguali(fotografa(contatori), prima)) << k.cosa;
    }
}

TEST(FileCampionato, NameWithASlashIsAFileThatCannotBeOpened)
{
    prova::CartellaTemporanea c;
    fs::create_directory("sotto");
    crea(4, 3, 2);
    {
        // Another folder's championship is out of reach even when it exists.
        fs::current_path("sotto");
        // Saved from inside the folder, because a name with a slash is refused by the save itself,
        // as the check on "sotto/y" shows.
        ASSERT_EQ(salva_campionato("x", 4, 2, 3), CAMPIONATO_OK);
        fs::current_path("..");
    }
    EXPECT_EQ(salva_campionato("sotto/y", 4, 2, 3), CAMPIONATO_NOME_BARRA);
    EXPECT_FALSE(prova::esiste("sotto/y.rsl"));
    int16_t contatori[3] = {4, 2, 3};
    const Memoria prima = fotografa(contatori);
    char nome[LUNG_NOME_FILE];
    EXPECT_EQ(carica_campionato("sotto/x", &contatori[0], &contatori[1], &contatori[2], file, nome),
              CAMPIONATO_NON_TROVATO);
    // The message names ".rsl", the first of the three files to be missed.
    EXPECT_STREQ(nome, "sotto/x.rsl");
    EXPECT_TRUE(uguali(fotografa(contatori), prima));
}

// The old championship on disk, and another one in memory to save over it.
struct SalvataggioFallito : ::testing::Test {
    // Being a member, the folder exists before SetUp and goes away after TearDown, so both can
    // work in it.
    prova::CartellaTemporanea c;
    Tre vecchi;
    void SetUp() override
    {
        crea(4, 3, 2);
        ASSERT_EQ(salva_campionato("c", 4, 2, 3), CAMPIONATO_OK);
        vecchi = leggi_tre("c");
        // Much larger than the one on disk, so a file that was replaced or half written could not
        // pass for the old one.
        crea(20, 38, 20);
    }
    void TearDown() override
    {
        // Runs after every test of the fixture: a test that changes the folder must put it back,
        // or renew `vecchi`, before it ends.
        Tre ora = leggi_tre("c");
        EXPECT_EQ(ora.rsl, vecchi.rsl);
        EXPECT_EQ(ora.cal, vecchi.cal);
        EXPECT_EQ(ora.rec, vecchi.rec);
        EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"}))
            << "temporary files left behind";
    }
};

TEST_F(SalvataggioFallito, FullDiskKeepsTheOldFiles)
{
    // The file size limit makes writes fail the way a full disk does; the big
    // championship's ".cal" cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    // The calendar of 20 teams and 38 rounds needs 21 * 21 + 420 * 38 = 16401 bytes, far over the
    // limit. The signal is ignored above because its default action would end the process instead
    // of letting the write fail.
    rlimit l{4096, 4096};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &l), 0);
    EXPECT_EQ(salva_campionato("c", 20, 38, 3), CAMPIONATO_DISCO_PIENO);
}

TEST_F(SalvataggioFallito, AFolderInTheWayOfTheLastFileKeepsTheOldFiles)
{
    fs::remove("c.rec");
    fs::create_directory("c.rec");
    EXPECT_EQ(salva_campionato("c", 20, 38, 3), CAMPIONATO_NON_FILE);
    // Puts the old records back for TearDown, so what this test really proves is that ".rsl" and
    // ".cal" were not replaced before the failure.
    fs::remove("c.rec");
    scrivi_file("c.rec", vecchi.rec);
}

// The names of the old program's temporaries, planted as links to a file of
// somebody else's: the save goes through neither them nor anything else.
TEST_F(SalvataggioFallito, LinksPlantedAtTemporaryNamesAreNeverWrittenThrough)
{
    scrivi_file("altrui", "non toccare");
    for (const char* t : {".c.rsl~", ".c.cal~", ".c.rec~"})
        fs::create_symlink("altrui", t);
    crea(4, 3, 2);
    EXPECT_EQ(salva_campionato("c", 4, 2, 3), CAMPIONATO_OK);
    EXPECT_EQ(leggi_file("altrui"), "non toccare");
    // Removing a link takes away the link and not its target, so "altrui" goes separately;
    // TearDown accepts nothing but the three files.
    for (const char* t : {".c.rsl~", ".c.cal~", ".c.rec~", "altrui"})
        fs::remove(t);
    vecchi = leggi_tre("c");  // what the save wrote is what TearDown finds
}

TEST(FileCampionato, LetterCaseOfExtensionsIsIgnoredAndExistingNamesAreKept)
{
    prova::CartellaTemporanea c;
    crea(4, 3, 2);
    ASSERT_EQ(salva_campionato("SerieA", 4, 2, 3), CAMPIONATO_OK);
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"SerieA.cal", "SerieA.rec", "SerieA.rsl"}));
    // Three different spellings, so the listing, the load and the second save each have to match
    // extensions whatever their case.
    fs::rename("SerieA.cal", "SerieA.CAL");
    fs::rename("SerieA.rsl", "SerieA.Rsl");
    fs::rename("SerieA.rec", "SerieA.REC");

    char elenco[MAX_ELENCO][LUNG_FILE];
    ASSERT_EQ(elenco_campionati(elenco), 1);
    EXPECT_STREQ(elenco[0], "SerieA");
    int16_t ns = 0, ng = 0, pv = 0;
    char nome[LUNG_NOME_FILE];
    ASSERT_EQ(carica_campionato("SerieA", &ns, &ng, &pv, file, nome), CAMPIONATO_OK);
    EXPECT_EQ(ns, 4);
    // The base name itself is matched exactly.
    EXPECT_EQ(carica_campionato("seriea", &ns, &ng, &pv, file, nome), CAMPIONATO_NON_TROVATO);
    EXPECT_STREQ(nome, "seriea.rsl");

    // A mark to recognise the new save by. It is more than the results give, so this set is not
    // meant to be loaded again.
    record[0].punti = 42;
    ASSERT_EQ(salva_campionato("SerieA", 4, 2, 3), CAMPIONATO_OK);
    // The names are in byte order, capitals first, which puts "REC" ahead of "Rsl". No lower-case
    // twins may appear beside them.
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"SerieA.CAL", "SerieA.REC", "SerieA.Rsl"}));
    EXPECT_EQ(leggi_file("SerieA.REC")[21], 42);
}

TEST(FileCampionato, ListingHasTheFirstTwentyCalendarsInNameOrder)
{
    prova::CartellaTemporanea c;
    // Created from 25 down to 1 and with alternating extensions, so neither the order of creation
    // nor the letter case can produce the expected list by luck.
    for (int i = 25; i >= 1; i--)
        scrivi_file("camp" + std::string(i < 10 ? "0" : "") + std::to_string(i) + (i % 2 ? ".cal" : ".CAL"), "");
    scrivi_file(".nascosto.cal", "");
    scrivi_file("altro.rsl", "");
    scrivi_file(std::string(30, 'l') + ".cal", "");  // longer than a championship's name can be
    // A folder with the right extension. Its name sorts ahead of "camp01", so it would take the
    // first place if it were listed.
    fs::create_directory("aaa.cal");
    char elenco[MAX_ELENCO][LUNG_FILE];
    ASSERT_EQ(elenco_campionati(elenco), 20);
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(std::string(elenco[i]), "camp" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));

    // The listing is given no path, so this second, empty folder has to become the current one for
    // the count to drop to 0.
    prova::CartellaTemporanea vuota;
    EXPECT_EQ(elenco_campionati(elenco), 0);
}

}  // namespace
