// A championship is never lost or corrupted in ordinary use, shown through
// the program's screens key by key: a save that was wanted and did not happen
// keeps the program and the championship; what the set-up accepts saves and
// loads back byte for byte; two teams never share a name; a set whose files
// disagree is refused with memory untouched; the calendar keeps the rounds
// the user confirmed; a new championship is not one click from lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/datafile.h"
#include "platform/fileset.h"
#include "platform/graphics.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/ligar_esporta.h"
#include "support/programma.h"

namespace {

namespace fs = std::filesystem;
using prova::esegui;
using prova::leggi_file;
using prova::scrivi_file;

const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";

bool tre_esistono(const std::string& base)
{
    return prova::esiste(base + ".rsl") && prova::esiste(base + ".cal") && prova::esiste(base + ".rec");
}

const headless::TextEvent* scritto_dopo(const headless::HeadlessHost& h, const std::string& t, uint64_t da)
{
    for (const auto& e : h.texts())
        if (e.utf8 == t && e.t >= da)
            return &e;
    return nullptr;
}

struct Via {
    const char* nome;
    std::string chiede;   // up to the save question answered "s"
    std::string seguito;  // what the way would draw next, had the save happened
};

struct Motivo {
    const char* battuto;  // the name typed into "File :"
    const char* riga;     // the reason under it
    bool errore;          // "Errore di apertura file !!!" too
};

// Each way that offers to save, with each reason a save can fail for: the
// program stays in the main menu with the championship, says why, and a good
// name saves it afterwards.
TEST(SalvataggioChiesto, WhenItFailsTheProgramStaysWithTheChampionship)
{
    const Via vie[] = {
        {"exit", "key Esc\nkey s\nkey s\n", " Vuoi uscire s/n ? "},
        {"load", "key f\nkey 1\nkey s\n", "Elenco Campionati"},
        {"new", "key G\nkey 1\nkey s\n", "Vuoi caricare un archivio ? [s/n]"},
    };
    const Motivo motivi[] = {
        {"a/b", "\"/\" nel nome non ammesso", true},
        {".nascosto", "\".\" iniziale non ammesso", true},
        {"cartella", "Quel nome non è di un file", true},
        {"", "Nessun nome: dati non salvati", false},
    };
    for (const Via& v : vie) {
        for (const Motivo& m : motivi) {
            prova::CartellaTemporanea c;
            fs::create_directory("cartella.cal");
            std::string nome = *m.battuto ? "type " + std::string(m.battuto) + "\n" : "";
            auto h =
                esegui(prova::script_quattro_con_risultati() + v.chiede + nome + "key Enter\nshot motivo\nkey x\n" +
                       "key f\nkey 2\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                       "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\ntype buono\nkey Enter\n" +
                       ESCI);
            std::string caso = std::string(v.nome) + " / " + m.riga;
            uint64_t t = h->shot("motivo")->t;
            const headless::TextEvent* r = prova::ultimo_testo(*h, m.riga);
            ASSERT_NE(r, nullptr) << caso;
            EXPECT_EQ(r->x, 375) << caso;
            EXPECT_EQ(r->y, 245) << caso;
            EXPECT_EQ(r->colour, YELLOW) << caso;
            EXPECT_EQ(prova::trova_testo(*h, "Errore di apertura file !!!") != nullptr, m.errore) << caso;
            // What the way does next never came; the main menu's own save did.
            if (std::string(v.nome) != "exit") {
                EXPECT_EQ(scritto_dopo(*h, v.seguito, t), nullptr) << caso;
            }
            EXPECT_EQ(h->exit_code(), 0) << caso;
            EXPECT_TRUE(tre_esistono("buono")) << caso;
            EXPECT_FALSE(prova::esiste("a/b.rsl") || prova::esiste(".nascosto.rsl")) << caso;
            EXPECT_STREQ(squadre[3], "Squadra 4") << caso;
        }
    }
}

// Leaving with a failed save: the closing plate never came, the program
// was still there to leave again.
TEST(SalvataggioChiesto, AFailedSaveOnExitDoesNotEndTheProgram)
{
    prova::CartellaTemporanea c;
    auto h = esegui(prova::script_quattro_con_risultati() + "key Esc\nkey s\nkey s\ntype a/b\nkey Enter\nkey x\n");
    EXPECT_EQ(h->end(), headless::RunEnd::Idle);
    EXPECT_NE(prova::trova_testo(*h, "\"/\" nel nome non ammesso"), nullptr);
}

// Two empty names in the set-up and a short archive: the program accepts
// them, so their championships must save and load back byte for byte.
TEST(QuelCheSiSalvaSiCarica, EmptyNamesAndAShortArchiveLoadBackByteForByte)
{
    prova::CartellaTemporanea c;
    // Team 2's name emptied in the review; team 2 plays away in round 1.
    std::string vuoto =
        "key G\nkey 1\nkey n\nkey Backspace\ntype 4\nkey Enter\nkey Enter\nkey n\n"
        "type Alfa\nkey Enter\ntype Beta\nkey Enter\ntype Gamma\nkey Enter\ntype Delta\nkey Enter\n"
        "key n\nkey Backspace\ntype 2\nkey Enter\n"
        "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Enter\nkey n\nkey n\nkey n\n" +
        prova::clic_squadra(1) + "\n" + prova::clic_squadra(2) + "\n" + prova::clic_squadra(3) + "\n" +
        prova::clic_squadra(4) + "\nkey s\nkey n\n" +
        "key R\nkey 1\nkey Enter\ntype 3\nkey Enter\ntype 1\nkey Enter\nkey s\n"
        "type 1\nkey Enter\ntype 1\nkey Enter\nkey s\nkey Esc\n"
        "key f\nkey 2\ntype vuoto\nkey Enter\n" +
        ESCI;
    auto h = esegui(vuoto);
    ASSERT_EQ(h->exit_code(), 0);
    ASSERT_TRUE(tre_esistono("vuoto"));
    EXPECT_EQ(squadre[1][0], '\0');

    // A short archive: four teams, three names.
    std::string archivio =
        std::string("4") + std::string(39, '\0') + "3" + std::string(39, '\0') + "AAA" + std::string(18, '\0');
    for (const char* n : {"Uno", "Due", "Tre"})
        archivio += n + std::string(21 - std::strlen(n), '\0');
    scrivi_file("corto.abc", archivio);
    auto a = esegui("key G\nkey 1\nkey s\ntype corto\nkey Enter\nkey s\nkey n\nkey n\n" + prova::clic_squadra(1) +
                    "\n" + prova::clic_squadra(4) + "\n" + prova::clic_squadra(2) + "\n" + prova::clic_squadra(3) +
                    "\nkey s\nkey n\nkey R\nkey 1\nkey Enter\ntype 0\nkey Enter\ntype 2\nkey Enter\nkey s\n"
                    "type 4\nkey Enter\ntype 4\nkey Enter\nkey s\nkey Esc\nkey f\nkey 2\ntype corto\nkey Enter\n" +
                    ESCI);
    ASSERT_EQ(a->exit_code(), 0);
    ASSERT_TRUE(tre_esistono("corto"));

    for (const char* base : {"vuoto", "corto"}) {
        const std::string salvato = prova::tre_file(base);
        // A fresh program loads it without a word and saves the same bytes.
        auto r = esegui("key f\nkey 1\ntype no\nkey Enter\ntype " + std::string(base) +
                        "\nkey Enter\nkey f\nkey 2\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                        "key Backspace\ntype copia\nkey Enter\n" +
                        ESCI);
        EXPECT_EQ(prova::trova_testo(*r, "File " + std::string(base) + ".cal non valido !!"), nullptr) << base;
        EXPECT_STREQ(file, "copia") << base;
        EXPECT_EQ(prova::tre_file("copia"), salvato) << base;
    }
}

// A team without a name cannot open a round: the pick rings and is asked again.
TEST(QuelCheSiSalvaSiCarica, ATeamWithoutANameCannotOpenARound)
{
    prova::CartellaTemporanea c;
    auto h = esegui(
        "key G\nkey 1\nkey n\nkey Backspace\ntype 2\nkey Enter\nkey Enter\nkey n\n"
        "type Alfa\nkey Enter\ntype Beta\nkey Enter\nkey n\nkey Backspace\ntype 1\nkey Enter\n"
        "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Enter\nkey n\nkey n\nkey n\n" +
        prova::clic_squadra(1) + "\n" + prova::clic_squadra(2) + "\n" + prova::clic_squadra(1) + "\nkey s\nkey n\n");
    EXPECT_EQ(h->console(), "\a");
    EXPECT_STREQ(matrice[0][0][0], "Beta");
    EXPECT_EQ(matrice[0][0][1][0], '\0');
}

// A name another team has is refused where names are typed and where they
// are corrected, said in the prompt bar; the field comes back empty in the
// entry (no "AlfaAlf2"), with the team's own name in the review. The key
// that sees the warning is the correction's first when it can be (a quick
// typist's next name loses no letter), and only sees it when it is a space.
// An archive that brings two is corrected before the championship starts.
TEST(NomiDistinti, ADuplicateNameIsRefusedInTheSetUpTheReviewAndFromAnArchive)
{
    prova::CartellaTemporanea c;
    auto tipati = esegui(
        "key G\nkey 1\nkey n\nkey Backspace\ntype 2\nkey Enter\nkey Enter\nkey s\ntype Alfa\nkey Enter\n"
        "type Alfa\nkey Enter\nshot rifiutato\nburst 10 Alf2\nkey Enter\n"
        "key n\nkey Backspace\ntype 1\nkey Enter\nkey Backspace\ntype 2\nkey Enter\n"
        "key Backspace\ntype x\nkey Enter\nkey n\nkey n\nkey n\n");
    EXPECT_EQ(std::string(squadre[1], LUNG_NOME), "Alf2" + std::string(LUNG_NOME - 4, '\0'));
    EXPECT_STREQ(squadre[0], "Alfx");  // "Alf2" refused in the review too, then "Alfa" changed
    EXPECT_STREQ(squ_vis, "Alfx");
    int avvisi = 0;
    for (const auto& t : tipati->tones())
        avvisi += t.hz == 659;
    EXPECT_EQ(avvisi, 4 * 2) << "two refusals, each the four-fold warning";
    int detti = 0;
    for (const auto& t : tipati->texts())
        detti += t.utf8 == "Squadra già inserita !!" && t.x == 30 && t.y == 455 && t.colour == 4;
    EXPECT_EQ(detti, 2);

    std::string archivio = std::string("3") + std::string(39, '\0') + "3" + std::string(39, '\0') + "AAA" +
                           std::string(18, '\0') + "Uno" + std::string(18, '\0');  // two names missing
    scrivi_file("doppio.abc", archivio);
    // "s", then 0 to end the corrections: both refused while two names match.
    auto a = esegui(
        "key G\nkey 1\nkey s\ntype doppio\nkey Enter\nkey s\nshot doppi\nkey x\nkey Enter\nkey x\n"
        "key Backspace\ntype 2\nkey Enter\ntype Due\nkey Enter\nkey n\nkey n\nkey n\n");
    EXPECT_EQ(prova::conta_testi(*a, "Squadre con lo stesso nome !!"), 2);
    EXPECT_STREQ(squadre[1], "Due");
    EXPECT_EQ(squadre[2][0], '\0');
    EXPECT_NE(prova::trova_testo(*a, " 1\xC2\xB0 Giornata "), nullptr) << "the round entry began";
}

// Through "Carica": a set whose files disagree is refused, and the
// championship in memory, its counters and its name stay as they were.
TEST(InsiemeDiscorde, RefusedThroughTheScreenWithMemoryUntouched)
{
    prova::CartellaTemporanea c;
    auto h = esegui(prova::script_quattro_con_risultati() + "key f\nkey 2\ntype buono\nkey Enter\n" + ESCI);
    ASSERT_TRUE(tre_esistono("buono"));
    prova::NuovoCampionato altro;
    altro.squadre = prova::nomi_squadre(4);
    altro.giornate = {prova::andata_completa(4)[0]};
    esegui(prova::script_nuovo_campionato(altro) + "key f\nkey 2\ntype altro\nkey Enter\n" + ESCI);
    const std::string buono = leggi_file("buono.rsl");
    struct Caso {
        std::string rsl, cal, rec, messaggio;
    };
    const Caso casi[] = {
        {"buono.rsl", "buono.cal", "altro.rec", "File misto.rec non valido !!"},
        {"altro.rsl", "buono.cal", "buono.rec", "File misto.rec non valido !!"},
        {"cut", "buono.cal", "buono.rec", "File misto.rsl non valido !!"},
    };
    for (const Caso& k : casi) {
        scrivi_file("misto.rsl", k.rsl == "cut" ? buono.substr(0, buono.find("\r\n", 10) + 2) : leggi_file(k.rsl));
        fs::copy_file(k.cal, "misto.cal", fs::copy_options::overwrite_existing);
        fs::copy_file(k.rec, "misto.rec", fs::copy_options::overwrite_existing);
        auto r = esegui("key f\nkey 1\ntype no\nkey Enter\ntype buono\nkey Enter\n" + std::string("shot prima\n") +
                        "key f\nkey 1\nkey n\ntype no\nkey Enter\ntype misto\nkey Enter\nkey x\n"
                        "key f\nkey 2\nkey Enter\n" +
                        ESCI);
        EXPECT_NE(prova::trova_testo(*r, k.messaggio), nullptr) << k.messaggio;
        EXPECT_STREQ(file, "buono");
        EXPECT_EQ(leggi_file("buono.rsl"), buono) << "saved again from memory, as it was loaded";
        EXPECT_EQ(record[0].giocate + record[1].giocate + record[2].giocate + record[3].giocate, 4);
    }
}

// What no build of the program writes, through "Carica": a highlighted name
// that is neither "AAA" nor a team's, a highlight flag other than 0 or 1,
// bytes after the last round or record. Each is refused, memory stays as it
// was, and ligar-esporta, over the same loader, refuses it with the same words.
TEST(NessunoLoScrive, RefusedThroughTheScreenAndTheExportWithMemoryUntouched)
{
    prova::CartellaTemporanea c;
    esegui(prova::script_quattro_con_risultati() + "key f\nkey 2\ntype buono\nkey Enter\n" + ESCI);
    ASSERT_TRUE(tre_esistono("buono"));
    const std::string buono = prova::tre_file("buono");
    const std::string cal = leggi_file("buono.cal"), rec = leggi_file("buono.rec");
    ASSERT_EQ(cal.substr(0, 4), std::string("AAA\0", 4));
    struct Caso {
        std::string cal, rec, messaggio;
    };
    std::string evidenza_2 = rec;
    evidenza_2[67 + 21 + 2 * 8] = 2;
    const Caso casi[] = {
        {std::string("Nessuno\0", 8) + cal.substr(8), rec, "File strano.cal non valido !!"},
        {cal + std::string(1, '\0'), rec, "File strano.cal non valido !!"},
        {cal, evidenza_2, "File strano.rec non valido !!"},
        {cal, rec + rec.substr(0, 67), "File strano.rec non valido !!"},
    };
    for (const Caso& k : casi) {
        fs::copy_file("buono.rsl", "strano.rsl", fs::copy_options::overwrite_existing);
        scrivi_file("strano.cal", k.cal);
        scrivi_file("strano.rec", k.rec);
        auto r = esegui(
            "key f\nkey 1\ntype no\nkey Enter\ntype buono\nkey Enter\n"
            "key f\nkey 1\nkey n\ntype no\nkey Enter\ntype strano\nkey Enter\nkey x\n"
            "key f\nkey 2\nkey Enter\n" +
            ESCI);
        EXPECT_NE(prova::trova_testo(*r, k.messaggio), nullptr) << k.messaggio;
        EXPECT_STREQ(file, "buono");
        EXPECT_STREQ(squ_vis, "AAA");
        EXPECT_EQ(record[0].giocate + record[1].giocate + record[2].giocate + record[3].giocate, 4);
        EXPECT_EQ(prova::tre_file("buono"), buono) << "saved again from memory, as it was loaded";
        prova::Esito e = prova::esporta({"strano"});
        EXPECT_EQ(e.stato, 1) << k.messaggio;
        EXPECT_EQ(e.errori, "ligar-esporta: " + k.messaggio + "\n");
        EXPECT_EQ(e.uscita, "");
    }
}

// A team playing itself, as a correction of a round may leave it (the
// correction takes any team): played, saved, loaded by "Carica" without a
// word and saved again to the same bytes; the export takes it too.
TEST(NessunoLoScrive, ATeamPlayingItselfAfterACorrectionLoadsAndSavesBack)
{
    prova::CartellaTemporanea c;
    std::string s = "key G\nkey 1\nkey n\nkey Backspace\ntype 4\nkey Enter\nkey Enter\nkey n\n";
    for (const std::string& n : prova::nomi_squadre(4))
        s += "type " + n + "\nkey Enter\n";
    s += "key s\nkey n\nkey n\n";
    for (int k : {1, 2, 3, 4})
        s += prova::clic_squadra(k) + "\n";
    // "Confermi gli incontri" no: match 2 becomes team 3 against itself.
    s += "key n\nkey Backspace\ntype 2\nkey Enter\n" + prova::clic_squadra(3) + "\n" + prova::clic_squadra(3) +
         "\nkey n\nkey n\n";
    s += "key R\nkey 1\nkey Enter\ntype 2\nkey Enter\ntype 1\nkey Enter\nkey s\n"
         "type 1\nkey Enter\ntype 1\nkey Enter\nkey s\nkey Esc\nkey f\nkey 2\ntype se\nkey Enter\n" +
         ESCI;
    auto h = esegui(s);
    ASSERT_EQ(h->exit_code(), 0);
    ASSERT_TRUE(tre_esistono("se"));
    const std::string salvato = prova::tre_file("se");
    auto r = esegui(
        "key f\nkey 1\ntype no\nkey Enter\ntype se\nkey Enter\n"
        "key f\nkey 2\nkey Backspace\nkey Backspace\ntype copia\nkey Enter\n" +
        ESCI);
    EXPECT_EQ(prova::trova_testo(*r, "File se.cal non valido !!"), nullptr);
    EXPECT_EQ(prova::trova_testo(*r, "File se.rec non valido !!"), nullptr);
    EXPECT_STREQ(file, "copia");
    EXPECT_STREQ(matrice[0][1][0], "Squadra 3");
    EXPECT_STREQ(matrice[0][1][1], "Squadra 3");
    EXPECT_STREQ(risultati[0][1], "1-1");
    EXPECT_EQ(prova::tre_file("copia"), salvato);
    prova::Esito e = prova::esporta({"se", "-f", "csv", "-t", "calendario"});
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_NE(e.uscita.find("Squadra 3,Squadra 3,1-1"), std::string::npos) << e.uscita;
}

// Continuing a calendar: round 2 confirmed, then "ESC" in round 3. Round 2
// stays, results can be entered for it, and it is saved and loaded back.
TEST(Continuazione, ARoundConfirmedStaysWhateverEndsTheEntry)
{
    prova::CartellaTemporanea c;
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(4);
    auto andata = prova::andata_completa(4);
    nc.giornate = {andata[0]};
    std::string s =
        prova::script_nuovo_campionato(nc) + "key G\nkey 2\n" + prova::clic_squadra(andata[1][0].first) + "\n" +
        prova::clic_squadra(andata[1][0].second) + "\n" + prova::clic_squadra(andata[1][1].first) + "\n" +
        prova::clic_squadra(andata[1][1].second) + "\nkey s\nkey s\n" + prova::clic_squadra(1) + "\nclick 180 400\n" +
        "key R\nkey 1\nkey Enter\n" +
        "type 1\nkey Enter\ntype 0\nkey Enter\nkey s\ntype 1\nkey Enter\ntype 0\nkey Enter\nkey s\n" +
        "key 1\nkey Enter\n" +
        "type 2\nkey Enter\ntype 2\nkey Enter\nkey s\ntype 2\nkey Enter\ntype 2\nkey Enter\nkey s\nkey Esc\n" +
        "key f\nkey 2\ntype cont\nkey Enter\n" + ESCI;
    auto h = esegui(s);
    ASSERT_EQ(h->exit_code(), 0);
    EXPECT_EQ(prova::trova_testo(*h, " Inserire prima la giornata !! "), nullptr);
    EXPECT_EQ(leggi_file("cont.cal").size(), 21u * 5 + 84 * 2) << "both confirmed rounds on the disk";
    EXPECT_EQ(prima_giornata_libera(4), 2) << "round 3 was left undefined";
    auto r = esegui("key f\nkey 1\nkey Enter\n");
    EXPECT_EQ(prima_giornata_libera(4), 2);
    EXPECT_STREQ(risultati[1][1], "2-2");
}

// The "ESC" button, or any click at the bottom of the list, asks before a new
// championship is thrown away; "n" goes on with the same pick.
TEST(NuovoCampionato, EscAsksBeforeTheChampionshipIsAbandoned)
{
    prova::CartellaTemporanea c;
    prova::NuovoCampionato nc;
    nc.squadre = prova::nomi_squadre(4);
    nc.giornate = {prova::andata_completa(4)[0]};
    std::string s = prova::script_nuovo_campionato(nc);
    std::string primo = prova::clic_squadra(nc.giornate[0][0].first) + "\n";
    size_t dove = s.find(primo) + primo.size();
    s.insert(dove, "click 180 400\nshot domanda\nkey n\nclick 300 460\nkey n\n");
    auto h = esegui(s + "key f\nkey 2\ntype tenuto\nkey Enter\n" + ESCI);
    const headless::TextEvent* d = prova::trova_testo(*h, "Abbandoni il campionato ? [s/n]");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->x, 30);
    EXPECT_EQ(d->y, 455);
    EXPECT_EQ(d->colour, BLACK);
    EXPECT_EQ(prova::conta_testi(*h, "Abbandoni il campionato ? [s/n]"), 2);
    EXPECT_EQ(h->exit_code(), 0);
    EXPECT_TRUE(tre_esistono("tenuto"));
    EXPECT_STREQ(matrice[0][1][1], squadre[nc.giornate[0][1].second - 1]);
}

// A pipe under the name of the help file, of an archive or of a
// championship's file is no data: each is said to be missing, at once,
// where the old program waited for ever for somebody to write into it.
TEST(Lettori, APipeUnderADataFilesNameIsMissingNotAWait)
{
    prova::CartellaTemporanea c;
    plat::set_installed_data_dir(c.percorso() + "/nessuna");
    for (const char* nome : {"guidax.dat", "squadre.abc", "serie.rsl"})
        ASSERT_EQ(mkfifo(nome, 0600), 0);
    scrivi_file("serie.cal", "");
    scrivi_file("serie.rec", "");
    auto h = esegui(
        "key H\nkey 1\nkey x\nkey Esc\n"
        "key f\nkey 1\ntype no\nkey Enter\ntype serie\nkey Enter\nkey x\n"
        "key G\nkey 1\nkey s\ntype squadre\nkey Enter\nkey x\n" +
        ESCI);
    plat::reset_installed_data_dir();
    EXPECT_EQ(h->console(), "File GUIDAX.DAT non trovato ! \nErrore lettura file");
    EXPECT_NE(prova::trova_testo(*h, "File serie.rsl non trovato !!"), nullptr);
    EXPECT_EQ(h->exit_code(), 0);
}

// The folder's lock is a pipe: a load says so, and blames no file of the
// championship, which is there; a save says the same, and writes nothing.
TEST(Lettori, ALockThatIsNoFileIsNamedByTheLoadAndTheSave)
{
    prova::CartellaTemporanea c;
    esegui(prova::script_quattro_con_risultati() + "key f\nkey 2\ntype serie\nkey Enter\n" + ESCI);
    const std::string salvato = prova::tre_file("serie");
    fs::remove(".ligar-blocco");
    ASSERT_EQ(mkfifo(".ligar-blocco", 0600), 0);
    auto h = esegui("key f\nkey 1\nkey Enter\nkey x\n" + prova::script_quattro_con_risultati() +
                    "key f\nkey 2\ntype serie\nkey Enter\nkey x\n");
    EXPECT_NE(prova::trova_testo(*h, "File .ligar-blocco non \xC3\xA8 un file !!"), nullptr);
    EXPECT_NE(prova::trova_testo(*h, ".ligar-blocco non \xC3\xA8 un file"), nullptr);
    EXPECT_EQ(prova::trova_testo(*h, "File serie.rsl non trovato !!"), nullptr);
    EXPECT_EQ(prova::tre_file("serie"), salvato);
}

// Another copy of the program in the same folder holds it while the user
// loads or saves: each waits for it a while, then says so, and nothing changes.
TEST(SalvataggioChiesto, AnotherCopyAtWorkInTheFolderIsSaid)
{
    prova::CartellaTemporanea c;
    esegui(prova::script_quattro_con_risultati() + "key f\nkey 2\ntype serie\nkey Enter\n" + ESCI);
    const std::string salvato = prova::tre_file("serie");
    prova::AltraCopia altra;
    plat::set_lock_wait_ms(100);
    auto h = esegui("key f\nkey 1\nkey Enter\nkey x\n" + prova::script_quattro_con_risultati() +
                    "key f\nkey 2\ntype serie\nkey Enter\nkey x\n");
    plat::set_lock_wait_ms(10000);
    altra.lascia();
    EXPECT_NE(prova::trova_testo(*h, "File serie.rsl in uso !!"), nullptr);
    EXPECT_NE(prova::trova_testo(*h, "File in uso da un'altra copia"), nullptr);
    EXPECT_NE(prova::trova_testo(*h, "Errore di apertura file !!!"), nullptr);
    EXPECT_EQ(prova::tre_file("serie"), salvato);
}

}  // namespace
