// ligar-esporta from a shell: what it refuses, with which message and exit
// status, and that a refusal writes nothing; where its output goes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "files/file_campionato.h"
#include "rules/conteggio.h"
#include "state/stato.h"
#include "support/cartella.h"
#include "support/ligar_esporta.h"

namespace {

namespace fs = std::filesystem;
using prova::esporta;
using prova::leggi_file;
using prova::scrivi_file;

// Copies the three files of the sample championship under another base name. base may carry a
// folder, as in "dati/esempio", but that folder must exist already, since copy_file does not make
// it.
void esempio(const std::string& base = "esempio")
{
    for (const char* e : {".rsl", ".cal", ".rec"})
        fs::copy_file(std::string(LIGAR_SOURCE_DIR) + "/data/esempio/esempio" + e, base + e,
                      fs::copy_options::overwrite_existing);
}

// A fresh championship of four teams in the tables, nothing entered yet.
void quattro_squadre()
{
    // The tables are globals that outlast a test, so whatever an earlier championship left in them
    // has to go before new names are put in.
    azzera_memoria_programma();
    iniz();
    const char* nomi[4] = {"Aquile", "Bisonti", "Cervi", "Daini"};
    // A name goes into both squadre and record at the same index. That index is what con_recuperi
    // later passes to conta_risultato: 0 for Aquile, 1 for Bisonti, 2 for Cervi.
    for (int i = 0; i < 4; i++) {
        std::strcpy(squadre[i], nomi[i]);
        std::strcpy(record[i].nome, nomi[i]);
    }
}

// Four teams, one round entered, no result: saved by the program's own save.
void senza_risultati()
{
    quattro_squadre();
    std::strcpy(matrice[0][0][0], "Aquile");
    std::strcpy(matrice[0][0][1], "Bisonti");
    std::strcpy(matrice[0][1][0], "Cervi");
    std::strcpy(matrice[0][1][1], "Daini");
    // An ASSERT in a helper leaves just the helper, so on a failed save the caller still goes on,
    // with the test already marked as failed. The 0 stands where con_recuperi, with two rounds
    // begun, passes 2.
    ASSERT_EQ(salva_campionato("vuoto", 4, 0, 3), CAMPIONATO_OK);
}

// Cuts the last meno bytes off a file. meno must not exceed the file's size: the unsigned
// subtraction would wrap to a huge count, substr would keep everything and the file would come out
// undamaged.
void tronca(const std::string& nome, size_t meno)
{
    std::string s = leggi_file(nome);
    scrivi_file(nome, s.substr(0, s.size() - meno));
}

// One refused command line, run in a folder that already holds a copy of the sample championship.
struct Rifiuto {
    std::vector<std::string> argomenti;
    // Run after the sample is copied and before the command, to damage the copies or save another
    // championship beside them; nullptr leaves the sample as it is. Being a plain function
    // pointer, it takes lambdas without captures.
    void (*prepara)();
    // 2 for a command line that does not hold, 1 when the command line is good but the
    // championship or what is asked of it is not.
    int codice;
    std::string messaggio;  // the whole of standard error
};

// Second line of the refusals with status 2; those with status 1 end without it. It must stay
// defined above rifiuti, whose initialisers join it to their messages and run in the order of the
// file.
const std::string AIUTO = "Per l'aiuto: ligar-esporta --help\n";

// clang-format off
const Rifiuto rifiuti[] = {
    // The command line.
    {{}, nullptr, 2, "ligar-esporta: manca il nome del campionato\n" + AIUTO},
    {{"esempio", "--colore", "rosso"}, nullptr, 2, "ligar-esporta: opzione sconosciuta: --colore\n" + AIUTO},
    {{"esempio", "-x"}, nullptr, 2, "ligar-esporta: opzione sconosciuta: -x\n" + AIUTO},
    {{"esempio", "--formato"}, nullptr, 2, "ligar-esporta: manca il valore di --formato\n" + AIUTO},
    {{"esempio", "-f", "gif"}, nullptr, 2, "ligar-esporta: formato sconosciuto: gif (html, csv, json, png o pdf)\n" + AIUTO},
    {{"esempio", "-f", "png", "-t", "avulsa"},
     nullptr,
     2,
     "ligar-esporta: con --formato png, --tabella è classifica o risultati\n" + AIUTO},
    {{"esempio", "-f", "csv", "-t", "risultati"},
     nullptr,
     2,
     "ligar-esporta: --tabella risultati vale solo con --formato png\n" + AIUTO},
    {{"esempio", "-c", "8"}, nullptr, 2, "ligar-esporta: criterio sconosciuto: 8 (da 0 a 7, oppure avulsa)\n" + AIUTO},
    {{"esempio", "--criterio=Avulsa"},
     nullptr,
     2,
     "ligar-esporta: criterio sconosciuto: Avulsa (da 0 a 7, oppure avulsa)\n" + AIUTO},
    {{"esempio", "-g", "0"}, nullptr, 2, "ligar-esporta: giornata non valida: 0 (un numero da 1 in su)\n" + AIUTO},
    {{"esempio", "-g", "-3"}, nullptr, 2, "ligar-esporta: giornata non valida: -3 (un numero da 1 in su)\n" + AIUTO},
    {{"esempio", "--giornata", "due"},
     nullptr,
     2,
     "ligar-esporta: giornata non valida: due (un numero da 1 in su)\n" + AIUTO},
    {{"esempio", "-f", "csv", "-t", "punti"},
     nullptr,
     2,
     "ligar-esporta: tabella sconosciuta: punti (classifica, avulsa, calendario, recuperi, squadre, scontri, "
     "campionato o risultati)\n" + AIUTO},
    {{"esempio", "-t", "calendario"}, nullptr, 2, "ligar-esporta: --tabella vale solo con --formato csv o png\n" + AIUTO},
    {{"esempio", "--spareggi", "punti"},
     nullptr,
     2,
     "ligar-esporta: spareggio sconosciuto: punti (punti-scontri, differenza-scontri, fatti-scontri, differenza, "
     "fatti, vinte o riapplica)\n" + AIUTO},
    {{"esempio", "--spareggi=fatti,,vinte"},
     nullptr,
     2,
     "ligar-esporta: spareggio sconosciuto:  (punti-scontri, differenza-scontri, fatti-scontri, differenza, "
     "fatti, vinte o riapplica)\n" + AIUTO},
    {{"esempio", "--spareggi=fatti,vinte,fatti"}, nullptr, 2, "ligar-esporta: spareggio ripetuto: fatti\n" + AIUTO},
    {{"esempio", "--zone", "salvezza:1"},
     nullptr,
     2,
     "ligar-esporta: zona sconosciuta: salvezza:1 (promozione, playoff, playout o retrocessione, con le posizioni: "
     "retrocessione:17-20)\n" + AIUTO},
    {{"esempio", "--zone", "promozione"},
     nullptr,
     2,
     "ligar-esporta: zona sconosciuta: promozione (promozione, playoff, playout o retrocessione, con le posizioni: "
     "retrocessione:17-20)\n" + AIUTO},
    {{"esempio", "--zone", "playoff:5-2"},
     nullptr,
     2,
     "ligar-esporta: posizioni non valide nella zona playoff:5-2 (da 1 a 20, la prima non dopo l'ultima)\n" + AIUTO},
    {{"esempio", "--zone", "playout:0"},
     nullptr,
     2,
     "ligar-esporta: posizioni non valide nella zona playout:0 (da 1 a 20, la prima non dopo l'ultima)\n" + AIUTO},
    {{"esempio", "--zone", "promozione:1-2,playoff:2-4"},
     nullptr,
     2,
     "ligar-esporta: le zone promozione e playoff hanno posizioni in comune\n" + AIUTO},
    {{"esempio", "--zone", "playout:5,playout:6"}, nullptr, 2, "ligar-esporta: zona ripetuta: playout\n" + AIUTO},
    {{"esempio", "altro"}, nullptr, 2, "ligar-esporta: un campionato alla volta: esempio e altro\n" + AIUTO},
    {{"--help=si"}, nullptr, 2, "ligar-esporta: l'opzione --help non vuole un valore\n" + AIUTO},
    // The championship, refused by the program's loader with its own reasons.
    {{"assente"}, nullptr, 1, "ligar-esporta: File assente.rsl non trovato !!\n"},
    {{"esempio"}, [] { fs::remove("esempio.rec"); }, 1, "ligar-esporta: File esempio.rec non trovato !!\n"},
    {{"esempio"}, [] { tronca("esempio.rec", 1); }, 1, "ligar-esporta: File esempio.rec non valido !!\n"},
    {{"esempio"}, [] { tronca("esempio.cal", 42); }, 1, "ligar-esporta: File esempio.cal non valido !!\n"},
    {{"esempio"},
     [] {
         // The text replaced is 7 bytes, CR LF, "2-1", CR LF, and so is the new one, so the file
         // keeps its size and its lines and one score alone is malformed. If the sample no longer
         // held such a line, find would give npos and replace would throw, instead of leaving a
         // good file to be tested.
         std::string s = leggi_file("esempio.rsl");
         s.replace(s.find("\r\n2-1\r\n"), 7, "\r\n2-x\r\n");
         scrivi_file("esempio.rsl", s);
     },
     1,
     "ligar-esporta: File esempio.rsl non valido !!\n"},
    // A calendar naming a team the championship does not have.
    {{"esempio"},
     [] {
         // The search starts at byte 21 * 9 = 189, so an occurrence of the name before that point
         // is left alone. Both spellings have ten letters: the file's length does not change, and
         // the refusal has to come from the name.
         std::string s = leggi_file("esempio.cal");
         s.replace(s.find("Casalbruno", 21 * 9), 10, "Casalbianc");
         scrivi_file("esempio.cal", s);
     },
     1,
     "ligar-esporta: File esempio.cal non valido !!\n"},
    {{"-C", "altrove", "esempio"}, nullptr, 1, "ligar-esporta: Cartella altrove non trovata !!\n"},
    {{"altrove/esempio"}, nullptr, 1, "ligar-esporta: Cartella altrove non trovata !!\n"},
    // What is asked of it.
    {{"esempio", "-g", "9"},
     nullptr,
     1,
     "ligar-esporta: Giornata 9 fuori dal campionato: i risultati vanno dalla giornata 1 alla 8 !!\n"},
    {{"vuoto", "-g", "1"},
     senza_risultati,
     1,
     "ligar-esporta: Nessun risultato inserito !! La giornata 1 non è ancora stata giocata.\n"},
    {{"esempio", "--zone", "retrocessione:7-9"},
     nullptr,
     1,
     "ligar-esporta: La zona retrocessione (7-9) va oltre le 8 squadre del campionato !!\n"},
    {{"esempio", "-s", "Juventus"}, nullptr, 1, "ligar-esporta: Squadra Juventus non trovata nel campionato esempio !!\n"},
};
// clang-format on

class Rifiuti : public ::testing::TestWithParam<Rifiuto> {};

// Runs each command as it stands and compares status, standard error and standard output exactly,
// then runs it again with an output file or folder added and checks that the folder lists the same
// names as before.
TEST_P(Rifiuti, SayWhyAndWriteNothing)
{
    const Rifiuto& r = GetParam();
    // Comes first because what follows works on relative names in the current folder. The order
    // after it matters too: the sample is copied, then r.prepara damages the copies.
    prova::CartellaTemporanea c;
    esempio();
    if (r.prepara)
        r.prepara();
    // Listed after r.prepara, so that files it removed or saved belong to the state the refusals
    // must leave untouched.
    std::vector<std::string> prima = prova::elenco();
    prova::Esito e = esporta(r.argomenti);
    EXPECT_EQ(e.stato, r.codice);
    EXPECT_EQ(e.errori, r.messaggio);
    EXPECT_EQ(e.uscita, "");
    // Nor into a file, nor into a folder of tables (where the command line
    // holds, which a format given again would change).
    std::vector<std::vector<std::string>> altrove = {{"-o", "uscita.html"}};
    // With status 2 the folder is not tried: {"esempio", "-t", "calendario"} is refused for want
    // of a csv or png format, and an added -f csv would make it a good request.
    if (r.codice == 1)
        altrove.push_back({"-f", "csv", "-o", "tabelle"});
    for (const std::vector<std::string>& a : altrove) {
        std::vector<std::string> con = r.argomenti;
        con.insert(con.end(), a.begin(), a.end());
        prova::Esito f = esporta(con);
        // Any failure will do here, because the added options can change the reason: after
        // {"esempio", "--formato"} the added -o stands where the missing value should be.
        EXPECT_NE(f.stato, 0);
        EXPECT_EQ(prova::elenco(), prima) << a.back();
    }
}

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Rifiuto.
// A failing case is then shown by its message.
void PrintTo(const Rifiuto& r, std::ostream* os) { *os << r.messaggio; }

// No name generator is given, so the cases are numbered by their place in rifiuti, from 0; a row
// put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Casi, Rifiuti, ::testing::ValuesIn(rifiuti));

TEST(Uscita, HelpAndVersionGoToStandardOutput)
{
    prova::Esito a = esporta({"--help"});
    EXPECT_EQ(a.stato, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with the text. The rest of the help can change without touching the test.
    EXPECT_EQ(a.uscita.rfind("Uso: ligar-esporta [OPZIONI] NOME\n", 0), 0u);
    EXPECT_EQ(a.errori, "");
    EXPECT_EQ(esporta({"-h"}).uscita, a.uscita);
    prova::Esito v = esporta({"-V"});
    EXPECT_EQ(v.stato, 0);
    // The version number itself is left out of the comparison; the long form has to print the same
    // text as the short one.
    EXPECT_EQ(v.uscita.rfind("ligar-esporta ", 0), 0u);
    EXPECT_EQ(esporta({"--version"}).uscita, v.uscita);
}

TEST(Uscita, TheShortAndLongFormsAndTheNamesOfTheFilesAgree)
{
    prova::CartellaTemporanea c;
    fs::create_directory("campionati");
    esempio("campionati/esempio");
    // The reference document is made from inside the championship's folder, with the long options
    // and a bare name. The other spellings below run from the folder above and have to name
    // campionati themselves.
    fs::current_path("campionati");
    std::string atteso = esporta({"esempio", "--formato", "json", "--giornata", "5", "--criterio", "3"}).uscita;
    fs::current_path("..");
    // Makes sure the reference is a real document for matchday 5; otherwise refusals with an empty
    // output would compare equal to one another.
    ASSERT_NE(atteso.find("\"giornata\": 5"), std::string::npos);
    // In turn: short options with separate values, long options joined by "=" with the name last,
    // values glued to short options with a file of the championship named, and a name after "--"
    // with its extension in capitals. The extension does not count: the file on disk is
    // esempio.rec.
    for (const std::vector<std::string>& a :
         {std::vector<std::string>{"-C", "campionati", "esempio", "-f", "json", "-g", "5", "-c", "3"},
          std::vector<std::string>{"--cartella=campionati", "--formato=json", "--giornata=5", "--criterio=3",
                                   "esempio"},
          std::vector<std::string>{"-fjson", "-g5", "-c3", "campionati/esempio.cal"},
          std::vector<std::string>{"-f", "json", "-g", "5", "-c", "3", "--", "campionati/esempio.REC"}}) {
        prova::Esito e = esporta(a);
        EXPECT_EQ(e.stato, 0) << e.errori;
        EXPECT_EQ(e.uscita, atteso) << a[0];
    }
}

// Permission bits of a file, set-id and sticky bits included, with the file type masked off. A
// file that cannot be examined gives 0, which differs from the modes expected below.
mode_t modo(const std::string& nome)
{
    struct stat s;
    return stat(nome.c_str(), &s) == 0 ? s.st_mode & 07777 : 0;
}

TEST(Uscita, AFileIsWrittenWholeOrLeftAsItWas)
{
    prova::CartellaTemporanea c;
    esempio();
    // The copies below are newer files of the same championship.
    setenv("SOURCE_DATE_EPOCH", "1735689600", 1);
    // Fixes the mode expected of a new file whatever the user's own mask is: 0666 without the bits
    // of 022 is 0644.
    umask(022);
    // The page from standard output is the reference for the files written below. It is checked
    // not to be empty, or two failures could pass for equal pages.
    std::string pagina = esporta({"esempio"}).uscita;
    ASSERT_FALSE(pagina.empty());

    ASSERT_EQ(esporta({"esempio", "-o", "classifica.html"}).stato, 0);
    EXPECT_EQ(leggi_file("classifica.html"), pagina);
    EXPECT_EQ(modo("classifica.html"), 0644u);

    // A refusal leaves the old page; a new one keeps the old one's permissions.
    scrivi_file("classifica.html", "vecchia");
    // 0600 differs from the 0644 a new file gets under this mask, so a page that replaced the old
    // one without taking over its permissions would be noticed.
    chmod("classifica.html", 0600);
    // The sample has results up to matchday 8, so 20 is refused after the output has been named,
    // and the old text must still be there.
    EXPECT_EQ(esporta({"esempio", "-g", "20", "-o", "classifica.html"}).stato, 1);
    EXPECT_EQ(leggi_file("classifica.html"), "vecchia");
    ASSERT_EQ(esporta({"esempio", "-o", "classifica.html"}).stato, 0);
    EXPECT_EQ(leggi_file("classifica.html"), pagina);
    EXPECT_EQ(modo("classifica.html"), 0600u);

    // The output named from where the command was given, not from the
    // championship's folder.
    fs::create_directory("sito");
    fs::create_directory("dati");
    esempio("dati/esempio");
    // -C moves where the championship is looked for, not where a relative -o leads. The listing of
    // dati then shows that neither the page nor a temporary file was left among the championship's
    // files.
    ASSERT_EQ(esporta({"-C", "dati", "esempio", "-o", "sito/indice.html"}).stato, 0);
    EXPECT_EQ(leggi_file("sito/indice.html"), pagina);
    EXPECT_EQ(prova::elenco("dati"), (std::vector<std::string>{"esempio.cal", "esempio.rec", "esempio.rsl"}));
    // The environment belongs to the whole process, and tests run later in it would inherit the
    // fixed time.
    unsetenv("SOURCE_DATE_EPOCH");
}

TEST(Uscita, AFileThatCannotBeWrittenIsSaidAndLeavesNothing)
{
    prova::CartellaTemporanea c;
    esempio();
    // The messages give the output's absolute path even when -o was relative, so the expected text
    // needs the name of this test's folder.
    const std::string qui = fs::current_path().string();
    prova::Esito e = esporta({"esempio", "-o", "manca/pagina.html"});
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.errori, "ligar-esporta: Impossibile scrivere " + qui + "/manca/pagina.html: cartella inesistente !!\n");

    fs::create_directory("sito");
    // Listed once sito exists, so that the comparison looks only for what the refused command
    // might add.
    std::vector<std::string> prima = prova::elenco();
    e = esporta({"esempio", "-o", "sito"});
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.errori, "ligar-esporta: Impossibile scrivere " + qui + "/sito: è una cartella !!\n");
    EXPECT_EQ(prova::elenco(), prima);
    EXPECT_TRUE(prova::elenco("sito").empty()) << "no temporary left behind";

    // A disk that takes no more than a kilobyte a file: the old page stays,
    // and so does every old table of a folder, even those that would fit.
    prova::scrivi_file("pagina.html", "vecchia");
    prima = prova::elenco();
    // The second argument is the most bytes the command may write to one file. The sample's page
    // is longer than 1024 bytes, so writing breaks off midway and the old page has to survive it.
    e = esporta({"esempio", "-o", "pagina.html"}, 1024);
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.errori, "ligar-esporta: Impossibile scrivere " + qui + "/pagina.html: file troppo grande !!\n");
    EXPECT_EQ(leggi_file("pagina.html"), "vecchia");
    EXPECT_EQ(prova::elenco(), prima);
    ASSERT_EQ(esporta({"esempio", "-f", "csv", "-o", "tabelle"}).stato, 0);
    std::vector<std::string> tabelle = prova::elenco("tabelle");
    // The old contents are kept in the order of the names in tabelle, so that index k means the
    // same table in both lists.
    std::vector<std::string> vecchie;
    for (const std::string& t : tabelle)
        vecchie.push_back(leggi_file("tabelle/" + t));
    // Asks for matchday 3 where the tables on disk are of the latest one, so that standings
    // replaced by new ones would differ from the copy kept in vecchie.
    e = esporta({"esempio", "-g", "3", "-f", "csv", "-o", "tabelle"}, 1024);
    EXPECT_EQ(e.stato, 1);
    // Just the reason is looked for, since the message also names the table that did not fit, and
    // the test does not fix which one that is.
    EXPECT_NE(e.errori.find(": file troppo grande !!"), std::string::npos) << e.errori;
    ASSERT_EQ(prova::elenco("tabelle"), tabelle);
    for (size_t k = 0; k < tabelle.size(); k++)
        EXPECT_EQ(leggi_file("tabelle/" + tabelle[k]), vecchie[k]) << tabelle[k];

    // A full disk under standard output.
    int stato = std::system((std::string("'") + LIGAR_ESPORTA + "' esempio >/dev/full 2>errori.txt").c_str());
    // Each write to /dev/full fails with "no space left on device". The command has to notice this
    // on its standard output too and not end with 0.
    EXPECT_EQ(WEXITSTATUS(stato), 1);
    EXPECT_EQ(leggi_file("errori.txt"),
              "ligar-esporta: Errore di scrittura sull'uscita standard: spazio esaurito sul disco !!\n");
}

// What has the output's name and is no plain file is never replaced by one:
// a pipe or a character device is written into (a full one refuses, as a
// full disk does), a block device is refused with the reason, and "-" is
// standard output.
TEST(Uscita, WhatIsNoPlainFileIsWrittenIntoOrRefusedNeverReplaced)
{
    prova::CartellaTemporanea c;
    esempio();
    const std::string qui = fs::current_path().string();
    std::string pagina = esporta({"esempio"}).uscita;
    ASSERT_FALSE(pagina.empty());
    EXPECT_EQ(esporta({"esempio", "-o", "-"}).uscita, pagina);

    // The pipe needs a reader at work at the same time: opening a FIFO for writing normally waits
    // until somebody opens it for reading, and the other way round. Hence the thread, started
    // before the command.
    ASSERT_EQ(mkfifo("tubo", 0600), 0);
    std::string letto;
    std::thread lettore([&letto] { letto = leggi_file("tubo"); });
    // EXPECT and not ASSERT: leaving the test here would destroy a thread not yet joined, which
    // ends the whole program.
    EXPECT_EQ(esporta({"esempio", "-o", "tubo"}).stato, 0);
    // letto is filled by the thread, so it may be read only after the join.
    lettore.join();
    EXPECT_EQ(letto, pagina);
    struct stat s;
    // lstat looks at the name itself without following a link, so it shows whether the pipe is
    // still what stands there.
    ASSERT_EQ(lstat("tubo", &s), 0);
    EXPECT_TRUE(S_ISFIFO(s.st_mode));

    // Device nodes of our own, in the test's folder: only root may make them.
    if (mknod("pieno", S_IFCHR | 0666, makedev(1, 7)) != 0 || mknod("nullo", S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        mknod("disco", S_IFBLK | 0600, makedev(7, 200)) != 0)
        GTEST_SKIP() << "device nodes cannot be made here";
    // pieno has the device numbers of Linux's /dev/full and nullo those of /dev/null, so the first
    // refuses what is written and the second takes it. Where such nodes cannot be made the test is
    // skipped from here on, with the pipe's checks already done.
    prova::Esito e = esporta({"esempio", "-o", "pieno"});
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.errori, "ligar-esporta: Impossibile scrivere " + qui + "/pieno: spazio esaurito sul disco !!\n");
    EXPECT_EQ(esporta({"esempio", "-o", "nullo"}).stato, 0);
    e = esporta({"esempio", "-o", "disco"});
    EXPECT_EQ(e.stato, 1);
    EXPECT_EQ(e.errori, "ligar-esporta: Impossibile scrivere " + qui +
                            "/disco: non è né un file né un tubo né un terminale !!\n");
    for (const char* nome : {"pieno", "nullo"}) {
        ASSERT_EQ(lstat(nome, &s), 0);
        EXPECT_TRUE(S_ISCHR(s.st_mode)) << nome;
    }
    ASSERT_EQ(lstat("disco", &s), 0);
    EXPECT_TRUE(S_ISBLK(s.st_mode));
    // The whole folder, so that a temporary left behind, or a file really called "-" from the
    // first check, would show up.
    EXPECT_EQ(prova::elenco(), (std::vector<std::string>{"disco", "esempio.cal", "esempio.rec", "esempio.rsl", "nullo",
                                                         "pieno", "tubo"}));
}

TEST(Uscita, CsvTablesGoOneAFileIntoAFolder)
{
    prova::CartellaTemporanea c;
    esempio();
    ASSERT_EQ(esporta({"esempio", "-f", "csv", "-o", "tabelle"}).stato, 0);
    // In alphabetical order, because the names with .csv added are compared with the folder's
    // listing. risultati is not among them: it is a table for png alone.
    const std::vector<std::string> tabelle = {"avulsa",   "calendario", "campionato", "classifica",
                                              "recuperi", "scontri",    "squadre"};
    std::vector<std::string> attesi;
    for (const std::string& t : tabelle)
        attesi.push_back(t + ".csv");
    EXPECT_EQ(prova::elenco("tabelle"), attesi);
    for (const std::string& t : tabelle) {
        prova::Esito e = esporta({"esempio", "-f", "csv", "-t", t});
        // A table written into the folder and the same table asked for with -t must be the same
        // bytes, line ends included.
        EXPECT_EQ(leggi_file("tabelle/" + t + ".csv"), e.uscita) << t;
        prova::Tabella righe = prova::leggi_csv(e.uscita);
        ASSERT_FALSE(righe.empty()) << t;
        for (const auto& r : righe)
            EXPECT_EQ(r.size(), righe[0].size()) << t << ": every row as long as the header";
    }
    EXPECT_EQ(esporta({"esempio", "-f", "csv"}).uscita, leggi_file("tabelle/classifica.csv"))
        << "the standings when no table is named";
}

TEST(Uscita, TheTieBreaksAskedForAreStated)
{
    prova::CartellaTemporanea c;
    esempio();
    // The campionato table has one entry a row, the name in the first column and the value in the
    // second, so it is turned into a map to be looked up by name.
    prova::Tabella voci = prova::leggi_csv(
        esporta({"esempio", "--spareggi", "vinte,riapplica,fatti", "-f", "csv", "-t", "campionato"}).uscita);
    std::map<std::string, std::string> v;
    for (const auto& r : voci)
        v[r.at(0)] = r.at(1);
    // An entry the table lacks comes out of the map as an empty string, and so fails the
    // comparison.
    EXPECT_EQ(v["criterio"], "avulsa") << "the default";
    EXPECT_EQ(v["spareggi"], "vinte,riapplica,fatti");
    // The sentence follows the list word by word: vinte gives "le partite vinte", riapplica "gli
    // stessi criteri di nuovo, tra le sole squadre ancora pari", fatti "i goal fatti". The closing
    // words name the program's own order, which settles what is still level.
    EXPECT_EQ(v["regola_spareggi"],
              "A pari punti: le partite vinte, poi gli stessi criteri di nuovo, tra le sole squadre ancora pari, "
              "poi i goal fatti; ancora pari, l'ordine della classifica completa (media inglese).");
}

// The time a page says it was updated at: the newest of the three files,
// or SOURCE_DATE_EPOCH, in the time zone of TZ.
TEST(Uscita, TheUpdateIsTheNewestFileOrSourceDateEpoch)
{
    prova::CartellaTemporanea c;
    esempio();
    setenv("TZ", "Europe/Rome", 1);
    // The variable would win over the files' times, so one inherited from the caller's environment
    // has to go before those times can be tested.
    unsetenv("SOURCE_DATE_EPOCH");
    // Sets a file's access and modification times, both to t, in whole seconds.
    auto data = [](const std::string& f, time_t t) {
        struct timespec v[2] = {{t, 0}, {t, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), v, 0), 0);
    };
    data("esempio.rsl", 1709391840);  // 2 March 2024, 15:04 UTC
    data("esempio.cal", 1704067200);
    // 840 seconds, or 14 minutes, before esempio.rsl: a page that took the time of the last file
    // instead of the newest would say 15:50.
    data("esempio.rec", 1709391000);
    std::string pagina = esporta({"esempio"}).uscita;
    // 15:04 UTC is 16:04 in Rome, one hour ahead because summer time has not begun on 2 March; the
    // offset +01:00 appears in the machine-readable form alone.
    EXPECT_NE(pagina.find("Aggiornato al <time datetime=\"2024-03-02T16:04:00+01:00\">2 marzo 2024, ore 16:04</time>"),
              std::string::npos);
    EXPECT_NE(esporta({"esempio", "-f", "json"}).uscita.find("\"aggiornamento\": \"2024-03-02T16:04:00+01:00\""),
              std::string::npos);
    // An accented name's files as the disk spells them: UTF-8, or code page
    // 437 where an earlier build wrote them.
    for (const std::string su_disco : {"Coppa Forlì", "Coppa Forl\x8d"}) {
        for (const char* est : {".rsl", ".cal", ".rec"}) {
            fs::copy_file(std::string("esempio") + est, su_disco + est);
            // A copy gets the present time, so the date has to be set again on each of the three
            // files.
            data(su_disco + est, 1709391840);
        }
        // The name is given in UTF-8 in both rounds, whichever way the files are spelled on disk.
        EXPECT_NE(esporta({"Coppa Forlì"}).uscita.find("2 marzo 2024, ore 16:04</time>"), std::string::npos)
            << su_disco;
        // Removed before the next spelling is tried, or the UTF-8 files would answer for those in
        // code page 437.
        for (const char* est : {".rsl", ".cal", ".rec"})
            fs::remove(su_disco + est);
    }

    setenv("SOURCE_DATE_EPOCH", "1735689600", 1);  // 1 January 2025, 0:00 UTC
    setenv("TZ", "UTC", 1);
    pagina = esporta({"esempio"}).uscita;
    EXPECT_NE(pagina.find(">1º gennaio 2025, ore 0:00</time>"), std::string::npos);
    // A time later than SOURCE_DATE_EPOCH: if the files still had a say, the page would change.
    data("esempio.rsl", 1800000000);
    EXPECT_EQ(esporta({"esempio"}).uscita, pagina) << "the same page, byte for byte";
    EXPECT_NE(
        esporta({"esempio", "-f", "csv", "-t", "campionato"}).uscita.find("aggiornamento,2025-01-01T00:00:00+00:00"),
        std::string::npos);
    unsetenv("SOURCE_DATE_EPOCH");
    unsetenv("TZ");
}

// Round 1 played but for one postponed match; round 2 begun, one match
// still without a result; round 3 not begun.
void con_recuperi()
{
    quattro_squadre();
    // Indexed by round, match, then home and away. Over the three rounds each pair of the four
    // teams meets once.
    const char* partite[3][2][2] = {{{"Aquile", "Bisonti"}, {"Cervi", "Daini"}},
                                    {{"Aquile", "Cervi"}, {"Bisonti", "Daini"}},
                                    {{"Aquile", "Daini"}, {"Bisonti", "Cervi"}}};
    // "Pos." marks a postponed match and an empty string one with no result, in the same places as
    // the matches above.
    const char* esiti[3][2] = {{"2-1", "Pos."}, {"1-1", ""}, {"", ""}};
    for (int g = 0; g < 3; g++)
        for (int m = 0; m < 2; m++) {
            std::strcpy(matrice[g][m][0], partite[g][m][0]);
            std::strcpy(matrice[g][m][1], partite[g][m][1]);
            std::strcpy(risultati[g][m], esiti[g][m]);
        }
    // Writing a score into risultati does not account for it, so the two real scores are counted
    // by hand: Aquile 2-1 Bisonti and Aquile 1-1 Cervi, with 3 points for a win. They must be kept
    // in step with esiti.
    conta_risultato(0, 1, 2, 1, 3);
    conta_risultato(0, 2, 1, 1, 3);
    ASSERT_EQ(salva_campionato("recuperi", 4, 2, 3), CAMPIONATO_OK);
}

TEST(Uscita, PostponedMatchesAreApartFromThoseStillToBePlayed)
{
    prova::CartellaTemporanea c;
    con_recuperi();
    prova::Esito e = esporta({"recuperi", "-f", "csv", "-t", "recuperi"});
    ASSERT_EQ(e.stato, 0) << e.errori;
    // The postponed match of round 1 is to be made up, the open one of round 2 is still to be
    // played, and round 3, not begun, gives no row.
    EXPECT_EQ(prova::leggi_csv(e.uscita),
              (prova::Tabella{{"giornata", "incontro", "casa", "ospite", "stato", "risultato", "elenco"},
                              {"1", "2", "Cervi", "Daini", "rinviata", "Pos.", "da_recuperare"},
                              {"2", "2", "Bisonti", "Daini", "da_giocare", "", "da_giocare"}}));
    std::string pagina = esporta({"recuperi"}).uscita;
    size_t recuperare = pagina.find("<table id=\"recuperi\">"), giocare = pagina.find("<table id=\"da-giocare\">");
    ASSERT_NE(recuperare, std::string::npos);
    ASSERT_NE(giocare, std::string::npos);
    // The team names also occur elsewhere on the page, so each table is cut out before it is
    // searched. This needs the table of postponed matches to stand before the other one.
    std::string primo = pagina.substr(recuperare, giocare - recuperare);
    std::string secondo = pagina.substr(giocare, pagina.find("</table>", giocare) - giocare);
    EXPECT_NE(primo.find("Cervi"), std::string::npos);
    EXPECT_EQ(primo.find("Bisonti"), std::string::npos);
    // Searching across the cell boundary checks that the two teams are in the same row, the home
    // team first.
    EXPECT_NE(secondo.find("Bisonti</td><td class=\"nome\">Daini"), std::string::npos);
    EXPECT_EQ(secondo.find("Cervi"), std::string::npos);
    // This matchday's results and the next one's matches at the top.
    size_t risultati = pagina.find("<h2>Risultati della 2ª giornata</h2>");
    size_t prossima = pagina.find("<h2>Prossimo turno: 3ª giornata</h2>");
    // A heading that is not found gives npos, the largest size_t, which is not less than any
    // position, so a missing heading fails here as well.
    EXPECT_LT(risultati, pagina.find("<section id=\"sezione-classifica\">"));
    EXPECT_LT(prossima, pagina.find("<section id=\"sezione-classifica\">"));
    EXPECT_NE(pagina.find("<title>Campionato recuperi – Classifica alla 2ª giornata</title>"), std::string::npos);
}

TEST(Uscita, AChampionshipWithoutResultsIsPublishedAtMatchdayZero)
{
    prova::CartellaTemporanea c;
    senza_risultati();
    prova::Esito e = esporta({"vuoto", "-f", "csv", "-t", "campionato"});
    ASSERT_EQ(e.stato, 0) << e.errori;
    EXPECT_NE(e.uscita.find("giornata_classifica,0\r\n"), std::string::npos);
    prova::Tabella cal = prova::leggi_csv(esporta({"vuoto", "-f", "csv", "-t", "calendario"}).uscita);
    // The header and the two matches of the one round entered.
    ASSERT_EQ(cal.size(), 3u);
    EXPECT_EQ(cal[1], (std::vector<std::string>{"1", "1", "Aquile", "Bisonti", "", "da_giocare", ""}));
    // The header alone: the two matches without a result belong to a round that has not begun, so
    // they are not listed as outstanding.
    EXPECT_EQ(prova::leggi_csv(esporta({"vuoto", "-f", "csv", "-t", "recuperi"}).uscita).size(), 1u)
        << "no round played, nothing to make up";
}

// Names a spreadsheet would take for formulas, the fifth resting in round 1.
void nomi_da_foglio()
{
    azzera_memoria_programma();
    iniz();
    // One name for each first character that the test below looks for: =, +, -, @ and the
    // apostrophe itself.
    const char* nomi[5] = {"=SOMMA(A1)", "+39 Sport", "-Meno", "@Alfa", "'Ndrina"};
    for (int i = 0; i < 5; i++) {
        std::strcpy(squadre[i], nomi[i]);
        std::strcpy(record[i].nome, nomi[i]);
    }
    // The highlighted team, which the campionato table gives as squadra_evidenziata; it carries
    // one of the awkward names into that table as well.
    std::strcpy(squ_vis, "-Meno");
    std::strcpy(matrice[0][0][0], "=SOMMA(A1)");
    std::strcpy(matrice[0][0][1], "+39 Sport");
    std::strcpy(matrice[0][1][0], "-Meno");
    std::strcpy(matrice[0][1][1], "@Alfa");
    // The championship's own name begins with "=" too, so the entry holding it is put to the same
    // test.
    ASSERT_EQ(salva_campionato("=foglio", 5, 0, 3), CAMPIONATO_OK);
}

TEST(Uscita, NamesASpreadsheetWouldTakeForFormulasAreTextInCsvAndExactInJson)
{
    prova::CartellaTemporanea c;
    nomi_da_foglio();
    const std::vector<std::string> nomi = {"=SOMMA(A1)", "+39 Sport", "-Meno", "@Alfa", "'Ndrina", "=foglio"};
    std::vector<std::string> celle;
    for (const char* t : {"classifica", "calendario", "squadre", "scontri", "campionato"}) {
        prova::Esito e = esporta({"=foglio", "-f", "csv", "-t", t});
        ASSERT_EQ(e.stato, 0) << e.errori;
        // Collects the cells that begin with one of the five characters and hold something other
        // than digits after it. "+3" is passed over as a number, "'-Meno" is collected, and so is
        // a bare "-Meno", which then fails below for want of its apostrophe.
        for (const auto& riga : prova::leggi_csv(e.uscita))
            for (const std::string& cella : riga)
                if (!cella.empty() && std::strchr("=+-@'", cella[0]) &&
                    cella.find_first_not_of("0123456789", 1) != std::string::npos)
                    celle.push_back(std::string(t) + ": " + cella);
    }
    // Numbers keep their sign (the English average, a goal difference);
    // every other such cell begins with the apostrophe, which is never the
    // name's own: taking one off gives the name back.
    ASSERT_FALSE(celle.empty());
    for (const std::string& cella : celle) {
        // Takes off the table's name put in front for the messages. "squadre: ''Ndrina" gives
        // "''Ndrina", and without its first apostrophe "'Ndrina", the name as it was entered.
        std::string valore = cella.substr(cella.find(": ") + 2);
        ASSERT_EQ(valore[0], '\'') << cella;
        EXPECT_NE(std::find(nomi.begin(), nomi.end(), valore.substr(1)), nomi.end()) << cella;
    }
    std::string campionato = esporta({"=foglio", "-f", "csv", "-t", "campionato"}).uscita;
    EXPECT_NE(campionato.find("nome,'=foglio\r\n"), std::string::npos) << campionato;
    EXPECT_NE(campionato.find("squadra_evidenziata,'-Meno\r\n"), std::string::npos) << campionato;
    prova::Tabella cal = prova::leggi_csv(esporta({"=foglio", "-f", "csv", "-t", "calendario"}).uscita);
    ASSERT_GE(cal.size(), 2u);
    // The first match's row, seventh column. The name already begins with an apostrophe and still
    // gets one more, or taking one off would damage it.
    EXPECT_EQ(cal[1][6], "''Ndrina") << "the resting team";

    std::string json = esporta({"=foglio", "-f", "json"}).uscita;
    for (const std::string& n : nomi) {
        std::string citato = "\"" + n + "\"";
        EXPECT_NE(json.find(citato), std::string::npos) << n;
        // The apostrophe belongs to CSV alone; in JSON the name must not appear with one added in
        // front.
        EXPECT_EQ(json.find("\"'" + n + "\""), std::string::npos) << n;
    }
}

}  // namespace

namespace {

// A name holding a backslash or a quote, as a user may type one: JSON
// escapes both, so that the document still parses and gives the name back.
TEST(Uscita, ABackslashOrAQuoteInANameIsEscapedInJson)
{
    prova::CartellaTemporanea c;
    quattro_squadre();
    // The C++ literal doubles the backslash: the name in memory is Sud\Nord, with one.
    std::strcpy(squadre[0], "Sud\\Nord");
    std::strcpy(record[0].nome, "Sud\\Nord");
    std::strcpy(squadre[1], "La \"Bianca\"");
    std::strcpy(record[1].nome, "La \"Bianca\"");
    // Copied from the team list, so that the calendar spells the names exactly as the championship
    // does.
    std::strcpy(matrice[0][0][0], squadre[0]);
    std::strcpy(matrice[0][0][1], squadre[1]);
    std::strcpy(matrice[0][1][0], "Cervi");
    std::strcpy(matrice[0][1][1], "Daini");
    ASSERT_EQ(salva_campionato("barre", 4, 0, 3), CAMPIONATO_OK);
    prova::Esito e = esporta({"barre", "-f", "json"});
    ASSERT_EQ(e.stato, 0) << e.errori;
    // Without the C++ escapes, the text looked for is "Sud\\Nord" with two backslashes, and on the
    // next line "La \"Bianca\"" with a backslash before each inner quote.
    EXPECT_NE(e.uscita.find("\"Sud\\\\Nord\""), std::string::npos) << e.uscita;
    EXPECT_NE(e.uscita.find("\"La \\\"Bianca\\\"\""), std::string::npos) << e.uscita;
    // The name with a single backslash must not occur between quotes: \N is no JSON escape, and a
    // parser would refuse the document.
    EXPECT_EQ(e.uscita.find("\"Sud\\Nord\""), std::string::npos);
}

}  // namespace
