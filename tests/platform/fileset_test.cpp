// The save sequence of the platform seen from the disk: what a journal left
// behind does at the next read, whose files a save may touch, the lock
// between two copies, and readers that never wait on something that is not
// a plain file.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fileset.h"
#include "platform/replace.h"
#include "support/cartella.h"

namespace {

namespace fs = std::filesystem;
using plat::FileError;
using prova::esiste;
using prova::leggi_file;
using prova::scrivi_file;

const char* const NOMI[3] = {"c.rsl", "c.cal", "c.rec"};

FileError salva(const std::vector<std::string>& contenuti, plat::SaveMode modo = plat::SaveMode::Replace)
{
    plat::FileOut f[3];
    for (int i = 0; i < 3; i++)
        f[i] = {NOMI[i], contenuti[static_cast<size_t>(i)].data(), contenuti[static_cast<size_t>(i)].size()};
    return plat::save_file_set("c", f, 3, modo);
}

std::vector<std::string> su_disco() { return {leggi_file("c.rsl"), leggi_file("c.cal"), leggi_file("c.rec")}; }

std::string esa(uLong v)
{
    char b[9];
    std::snprintf(b, sizeof b, "%08lx", v);
    return b;
}

uLong crc(const std::string& s)
{
    return crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()));
}

// A journal of these lines (size, checksum, temporary, name), with the
// right checksum at its end whatever they say.
std::string giornale_di(const std::vector<std::string>& righe)
{
    std::string t = "LIGAR GIORNALE 1\n" + std::to_string(righe.size()) + "\n";
    for (const std::string& r : righe)
        t += r + "\n";
    return t + "FINE\t" + esa(crc(t)) + "\n";
}

// A journal as a save writes it once its new files are on the disk.
std::string giornale(const std::vector<std::pair<std::string, std::string>>& temp_e_finale,
                     const std::vector<std::string>& contenuti)
{
    std::string t = "LIGAR GIORNALE 1\n" + std::to_string(temp_e_finale.size()) + "\n";
    for (size_t i = 0; i < temp_e_finale.size(); i++)
        t += std::to_string(contenuti[i].size()) + "\t" + esa(crc(contenuti[i])) + "\t" + temp_e_finale[i].first +
             "\t" + temp_e_finale[i].second + "\n";
    return t + "FINE\t" + esa(crc(t)) + "\n";
}

const std::vector<std::string> VECCHI = {"vecchio rsl", "vecchio cal", "vecchio rec"};
const std::vector<std::string> NUOVI = {"nuovo rsl!", "nuovo cal!!", "nuovo rec!!!"};

// A save stopped after its journal: its new files wait beside the old ones.
void salvataggio_interrotto(int rinominati)
{
    ASSERT_EQ(salva(VECCHI), FileError::None);
    std::vector<std::pair<std::string, std::string>> tf;
    for (int i = 0; i < 3; i++) {
        std::string temp = std::string(".") + NOMI[i] + ".Ab3xYz";
        scrivi_file(temp, NUOVI[static_cast<size_t>(i)]);
        tf.emplace_back(temp, NOMI[i]);
    }
    scrivi_file(".c.giornale", giornale(tf, NUOVI));
    for (int i = 0; i < rinominati; i++)
        fs::rename(tf[static_cast<size_t>(i)].first, NOMI[i]);
}

FileError leggi_insieme()
{
    FileError e = plat::begin_set_read("c", NOMI, 3);
    plat::end_set_read();
    return e;
}

TEST(Insieme, SaveWritesTheFilesAndLeavesNothingElse)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(salva(VECCHI), FileError::None);
    ASSERT_EQ(salva(NUOVI), FileError::None);
    EXPECT_EQ(su_disco(), NUOVI);
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"}));
}

// Wherever the renames stopped, the next reader of the set finishes them.
TEST(Insieme, AJournalLeftBehindIsFinishedByTheNextRead)
{
    for (int rinominati = 0; rinominati <= 3; rinominati++) {
        prova::CartellaTemporanea c;
        salvataggio_interrotto(rinominati);
        EXPECT_EQ(leggi_insieme(), FileError::None);
        EXPECT_EQ(su_disco(), NUOVI) << rinominati;
        EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"})) << rinominati;
    }
}

TEST(Insieme, ASaveFinishesTheOneBeforeItFirst)
{
    prova::CartellaTemporanea c;
    salvataggio_interrotto(1);
    const std::vector<std::string> terzi = {"terzo rsl", "terzo cal", "terzo rec"};
    ASSERT_EQ(salva(terzi), FileError::None);
    EXPECT_EQ(su_disco(), terzi);
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"}));
}

// A journal that cannot make the set whole renames nothing: one cut short
// (it was not on the disk yet when the renames would have begun), one whose
// new file is not the one it names, one that names files of another set.
TEST(Insieme, AJournalThatCannotMakeTheSetWholeIsDroppedAndTheOldSetStays)
{
    struct Caso {
        const char* cosa;
        void (*guasta)();
    };
    const Caso casi[] = {
        {"cut short",
         [] {
             std::string g = leggi_file(".c.giornale");
             scrivi_file(".c.giornale", g.substr(0, g.size() - 3));
         }},
        // Whole to its last line end, only its checksum wrong: the checksum
        // alone can refuse it.
        {"checksum wrong",
         [] {
             std::string g = leggi_file(".c.giornale");
             char& cifra = g[g.size() - 2];
             cifra = cifra == '0' ? '1' : '0';
             scrivi_file(".c.giornale", g);
         }},
        {"new file changed", [] { scrivi_file(".c.cal.Ab3xYz", "un altro"); }},
        {"new file gone", [] { fs::remove(".c.rec.Ab3xYz"); }},
        {"names another file",
         [] {
             scrivi_file("altrui", "non toccare");
             scrivi_file(".altrui.Ab3xYz", "preso");
             scrivi_file(".c.giornale", giornale({{".altrui.Ab3xYz", "altrui"}}, {"preso"}));
         }},
        {"temporary outside the folder",
         [] {
             scrivi_file(".c.giornale", giornale({{"../.c.rsl.Ab3xYz", "c.rsl"}}, {NUOVI[0]}));
         }},
        // Its checksum is right, so only the sizes can tell: nothing is
        // read (or allocated) for a size that no set holds or that is not
        // the file's own.
        {"asks for 2^60 bytes",
         [] {
             scrivi_file(".c.giornale",
                         giornale_di({"1152921504606846976\t" + esa(crc(NUOVI[0])) + "\t.c.rsl.Ab3xYz\tc.rsl"}));
         }},
        {"a negative size",
         [] { scrivi_file(".c.giornale", giornale_di({"-1\t" + esa(crc(NUOVI[0])) + "\t.c.rsl.Ab3xYz\tc.rsl"})); }},
        {"a size beyond the file's",
         [] {
             scrivi_file(".c.giornale", giornale_di({std::to_string(NUOVI[0].size() + 1) + "\t" + esa(crc(NUOVI[0])) +
                                                     "\t.c.rsl.Ab3xYz\tc.rsl"}));
         }},
        // Another championship's files differ from ours only in letter case.
        {"names another set's file alike but for letter case",
         [] {
             scrivi_file("altrui", "non toccare");
             fs::rename("altrui", "C.cal");
             scrivi_file(".C.cal.Ab3xYz", "preso");
             scrivi_file(".c.giornale", giornale({{".C.cal.Ab3xYz", "C.cal"}}, {"preso"}));
         }},
        // A planted temporary that is a link to a file elsewhere holding
        // exactly what the journal says.
        {"a temporary that is a link",
         [] {
             fs::create_directory("fuori");
             fs::rename(".c.cal.Ab3xYz", "fuori/nuovo");
             fs::create_symlink("fuori/nuovo", ".c.cal.Ab3xYz");
         }},
    };
    for (const Caso& k : casi) {
        prova::CartellaTemporanea c;
        salvataggio_interrotto(0);
        k.guasta();
        EXPECT_EQ(leggi_insieme(), FileError::None) << k.cosa;
        EXPECT_EQ(su_disco(), VECCHI) << k.cosa;
        EXPECT_FALSE(fs::is_symlink("c.cal")) << k.cosa;
        EXPECT_FALSE(esiste(".c.giornale")) << k.cosa;
        for (const char* altrui : {"altrui", "C.cal"})
            if (esiste(altrui)) {
                EXPECT_EQ(leggi_file(altrui), "non toccare") << k.cosa;
            }
        // And the next save of the name is not stopped by what was there.
        EXPECT_EQ(salva(NUOVI), FileError::None) << k.cosa;
    }
}

// A temporary put aside and something else put under its name between its
// write and its rename: the rename does not happen, and says why.
TEST(Sostituzione, ATemporarySwappedBeforeItsRenameIsNotRenamed)
{
    struct Caso {
        const char* cosa;
        void (*scambia)(const std::string& temp);
    };
    const Caso casi[] = {
        {"a link to another file", [](const std::string& t) { fs::create_symlink("altrui", t); }},
        {"a copy of it", [](const std::string& t) { scrivi_file(t, "nuovo"); }},
    };
    for (const Caso& k : casi) {
        prova::CartellaTemporanea c;
        scrivi_file("altrui", "non toccare");
        scrivi_file("dest", "vecchio");
        plat::Replacement r;
        ASSERT_EQ(plat::replacement_begin("dest", &r), FileError::None);
        ASSERT_TRUE(plat::write_all(r.fd, "nuovo", 5));
        ASSERT_EQ(plat::replacement_seal(&r, 0644), FileError::None);
        fs::rename(r.temp, "messo-da-parte");
        k.scambia(r.temp);
        EXPECT_EQ(plat::replacement_rename(&r), FileError::Changed) << k.cosa;
        EXPECT_FALSE(fs::is_symlink("dest")) << k.cosa;
        EXPECT_EQ(leggi_file("dest"), "vecchio") << k.cosa;
        EXPECT_EQ(leggi_file("altrui"), "non toccare") << k.cosa;
    }
    // Untouched, the same steps replace the file.
    prova::CartellaTemporanea c;
    scrivi_file("dest", "vecchio");
    EXPECT_EQ(plat::replace_file("dest", "nuovo", 5, 0644), FileError::None);
    EXPECT_EQ(leggi_file("dest"), "nuovo");
    EXPECT_EQ(prova::nomi_cartella(), std::vector<std::string>{"dest"});
}

// The folder's lock or a journal's name held by a pipe, a link or a folder:
// saving and loading would go on unguarded or be refused for a file that is
// fine. Neither goes on, and what stops them is named.
TEST(Insieme, ALockOrAJournalThatIsNoPlainFileStopsSavesAndLoadsAndIsNamed)
{
    for (const char* nome : {".ligar-blocco", ".c.giornale"}) {
        for (int tipo = 0; tipo < 3; tipo++) {
            prova::CartellaTemporanea c;
            ASSERT_EQ(salva(VECCHI), FileError::None);
            fs::remove(nome);
            if (tipo == 0)
                ASSERT_EQ(mkfifo(nome, 0600), 0);
            else if (tipo == 1)
                fs::create_symlink("c.rsl", nome);
            else
                fs::create_directory(nome);
            std::string caso = std::string(nome) + " " + std::to_string(tipo);
            EXPECT_EQ(salva(NUOVI), FileError::NotAFile) << caso;
            EXPECT_STREQ(plat::file_obstacle(), nome) << caso;
            EXPECT_EQ(leggi_insieme(), FileError::NotAFile) << caso;
            EXPECT_STREQ(plat::file_obstacle(), nome) << caso;
            EXPECT_EQ(su_disco(), VECCHI) << caso;
        }
    }
}

// Leftovers of a save stopped before its journal go at the next save or
// read of the set; hidden files of anybody else stay.
TEST(Insieme, TemporariesOfASaveStoppedEarlyAreRemoved)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(salva(VECCHI), FileError::None);
    scrivi_file(".c.rsl.Qq12Ww", "mezzo");
    scrivi_file("..c.giornale.Qq12Ww", "mezzo");
    scrivi_file(".c.rsl.lungo.no", "altro");
    scrivi_file(".mio", "mio");
    EXPECT_EQ(leggi_insieme(), FileError::None);
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{".c.rsl.lungo.no", ".mio", "c.cal", "c.rec", "c.rsl"}));
}

TEST(Insieme, AReplacedFileKeepsItsModeAndALinkIsReplacedNotFollowed)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(salva(VECCHI), FileError::None);
    fs::permissions("c.cal", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    scrivi_file("altrui", "non toccare");
    fs::remove("c.rec");
    fs::create_symlink("altrui", "c.rec");
    ASSERT_EQ(salva(NUOVI), FileError::None);
    EXPECT_EQ(fs::status("c.cal").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::is_symlink("c.rec"));
    EXPECT_EQ(leggi_file("c.rec"), NUOVI[2]);
    EXPECT_EQ(leggi_file("altrui"), "non toccare");
}

TEST(Insieme, AFolderInTheWayOrANewSetOverAnOldOneIsRefusedAndNothingChanges)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(salva(VECCHI), FileError::None);
    EXPECT_EQ(salva(NUOVI, plat::SaveMode::New), FileError::Exists);
    EXPECT_EQ(su_disco(), VECCHI);
    fs::remove("c.rec");
    fs::create_directory("c.rec");
    EXPECT_EQ(salva(NUOVI), FileError::NotAFile);
    EXPECT_EQ(leggi_file("c.rsl"), VECCHI[0]);
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"}));
}

// A save that takes over from files of other names (an older spelling of
// the same set) removes them once its own are in place; stopped after its
// renames, the next read finishes the removal. A name that is one of the
// files just written is never removed.
TEST(Insieme, FilesTakenOverGoOnlyOnceTheNewSetIsInPlace)
{
    const char* const VIA[2] = {"vecchio.rsl", "vecchio.cal"};
    std::vector<const char*> tutti(NOMI, NOMI + 3);
    tutti.insert(tutti.end(), VIA, VIA + 2);
    auto salva_via = [&VIA] {
        plat::FileOut f[3];
        for (int i = 0; i < 3; i++)
            f[i] = {NOMI[i], NUOVI[static_cast<size_t>(i)].data(), NUOVI[static_cast<size_t>(i)].size()};
        return plat::save_file_set("c", f, 3, plat::SaveMode::Replace, VIA, 2);
    };
    {
        prova::CartellaTemporanea c;
        scrivi_file("vecchio.rsl", "v");
        scrivi_file("vecchio.cal", "v");
        ASSERT_EQ(salva_via(), FileError::None);
        EXPECT_EQ(su_disco(), NUOVI);
        EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"}));
    }
    {
        // Where the system takes two spellings for one file, the older one
        // is the file just written.
        prova::CartellaTemporanea c;
        plat::FileOut f[3];
        for (int i = 0; i < 3; i++)
            f[i] = {NOMI[i], NUOVI[static_cast<size_t>(i)].data(), NUOVI[static_cast<size_t>(i)].size()};
        ASSERT_EQ(plat::save_file_set("c", f, 3, plat::SaveMode::Replace, NOMI, 1), FileError::None);
        EXPECT_EQ(su_disco(), NUOVI);
    }
    for (int rinominati = 0; rinominati <= 3; rinominati++) {
        prova::CartellaTemporanea c;
        salvataggio_interrotto(rinominati);
        scrivi_file("vecchio.rsl", "v");
        scrivi_file("vecchio.cal", "v");
        std::string g = leggi_file(".c.giornale");
        std::string corpo = g.substr(0, g.rfind("FINE\t"));
        corpo.replace(0, std::string("LIGAR GIORNALE 1").size(), "LIGAR GIORNALE 2");
        corpo += "RIMUOVI\tvecchio.rsl\nRIMUOVI\tvecchio.cal\n";
        scrivi_file(".c.giornale", corpo + "FINE\t" + esa(crc(corpo)) + "\n");
        FileError e = plat::begin_set_read("c", tutti.data(), static_cast<int>(tutti.size()));
        plat::end_set_read();
        EXPECT_EQ(e, FileError::None);
        EXPECT_EQ(su_disco(), NUOVI) << rinominati;
        EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"})) << rinominati;
    }
    // A journal that would remove a file its reader does not know is not ours.
    prova::CartellaTemporanea c;
    salvataggio_interrotto(3);
    scrivi_file("vecchio.rsl", "v");
    std::string g = leggi_file(".c.giornale");
    std::string corpo = "LIGAR GIORNALE 2" + g.substr(16, g.rfind("FINE\t") - 16) + "RIMUOVI\tvecchio.rsl\n";
    scrivi_file(".c.giornale", corpo + "FINE\t" + esa(crc(corpo)) + "\n");
    EXPECT_EQ(leggi_insieme(), FileError::None);
    EXPECT_TRUE(esiste("vecchio.rsl"));
}

// Another copy of the program holds the folder: a save waits for it, and
// gives up (said, nothing written) when it never lets go.
TEST(Insieme, TheLockOfAnotherCopyMakesASaveWaitThenGiveUp)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(salva(VECCHI), FileError::None);
    prova::AltraCopia altra;
    plat::set_lock_wait_ms(200);
    EXPECT_EQ(salva(NUOVI), FileError::Busy);
    EXPECT_EQ(leggi_insieme(), FileError::Busy);
    EXPECT_EQ(su_disco(), VECCHI);
    altra.lascia();
    EXPECT_EQ(salva(NUOVI), FileError::None);
    plat::set_lock_wait_ms(10000);
}

// A folder kept elsewhere once saved (a browser's storage): asked once at
// the end of every save and removal that changed the folder; its failure is
// the save's (never one that got past its renames), and a copy that may not
// write it is refused at once while its loads go on.
namespace archivio {
int chiamate = 0;
bool scrive = true;
FileError esito = FileError::None;
bool puo_scrivere() { return scrive; }
FileError conserva()
{
    chiamate++;
    return esito;
}
const plat::FolderStorage DEPOSITO{puo_scrivere, conserva};
}  // namespace archivio

TEST(Insieme, AFolderKeptElsewhereIsPutThereOnceASaveEndsAndItsFailureIsTheSaves)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(salva(VECCHI), FileError::None);
    plat::set_folder_storage(&archivio::DEPOSITO);
    struct Caso {
        FileError esito;
        bool fatto;
    } casi[] = {{FileError::None, true}, {FileError::NoSpace, false}, {FileError::Io, false}};
    for (const Caso& k : casi) {
        archivio::chiamate = 0;
        archivio::esito = k.esito;
        EXPECT_EQ(salva(NUOVI), k.esito);
        EXPECT_EQ(archivio::chiamate, 1);
        EXPECT_EQ(plat::last_save_committed(), k.fatto);
    }
    // A save stopped before its renames changed nothing to put anywhere.
    archivio::chiamate = 0;
    archivio::esito = FileError::None;
    EXPECT_EQ(salva(VECCHI, plat::SaveMode::New), FileError::Exists);
    const char* via[] = {"c.rec"};
    EXPECT_EQ(plat::remove_files(via, 1), FileError::None);
    EXPECT_EQ(archivio::chiamate, 1);
    EXPECT_FALSE(esiste("c.rec"));
    plat::set_folder_storage(nullptr);
}

TEST(Insieme, ACopyThatMayNotWriteTheFoldersStorageIsRefusedAtOnceAndStillReads)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(salva(VECCHI), FileError::None);
    plat::set_folder_storage(&archivio::DEPOSITO);
    archivio::scrive = false;
    archivio::chiamate = 0;
    auto prima = std::chrono::steady_clock::now();
    EXPECT_EQ(salva(NUOVI), FileError::Busy);
    const char* via[] = {"c.rec"};
    EXPECT_EQ(plat::remove_files(via, 1), FileError::Busy);
    // Refused without the wait for another copy's lock (10 s).
    EXPECT_LT(std::chrono::steady_clock::now() - prima, std::chrono::seconds(5));
    EXPECT_EQ(leggi_insieme(), FileError::None);
    EXPECT_EQ(su_disco(), VECCHI);
    EXPECT_EQ(archivio::chiamate, 0);
    archivio::scrive = true;
    plat::set_folder_storage(nullptr);
}

// Two copies of the program save the same name over and over while a third
// reads it: every read finds one whole set, and so does the disk at the end.
TEST(Insieme, TwoCopiesSavingTheSameNameNeverMixTheirFiles)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(salva(VECCHI), FileError::None);
    auto copia = [](const std::vector<std::string>& mio) {
        pid_t p = fork();
        if (p == 0) {
            for (int i = 0; i < 150; i++)
                if (salva(mio) != FileError::None)
                    _exit(1);
            _exit(0);
        }
        return p;
    };
    pid_t a = copia(VECCHI), b = copia(NUOVI);
    pid_t lettore = fork();
    if (lettore == 0) {
        for (int i = 0; i < 150; i++) {
            if (plat::begin_set_read("c", NOMI, 3) != FileError::None)
                _exit(1);
            std::vector<std::string> letti = su_disco();
            plat::end_set_read();
            if (letti != VECCHI && letti != NUOVI)
                _exit(2);
        }
        _exit(0);
    }
    for (pid_t p : {a, b, lettore}) {
        int stato = -1;
        waitpid(p, &stato, 0);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << "copy " << p << " status " << stato;
    }
    EXPECT_TRUE(su_disco() == VECCHI || su_disco() == NUOVI);
    EXPECT_EQ(prova::nomi_cartella(), (std::vector<std::string>{"c.cal", "c.rec", "c.rsl"}));
}

// A pipe or a device under a data file's name is no data file: refused at
// once, never waited on.
TEST(Lettura, OnlyPlainFilesAreRead)
{
    prova::CartellaTemporanea c;
    ASSERT_EQ(mkfifo("tubo", 0600), 0);
    fs::create_directory("cartella");
    char buf[16];
    size_t n = 99;
    EXPECT_EQ(plat::read_whole_file("tubo", buf, sizeof buf, &n), FileError::NotAFile);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(plat::read_whole_file("cartella", buf, sizeof buf, &n), FileError::NotAFile);
    EXPECT_EQ(plat::read_whole_file("/dev/zero", buf, sizeof buf, &n), FileError::NotAFile);
    EXPECT_EQ(plat::read_whole_file("manca", buf, sizeof buf, &n), FileError::Missing);
    EXPECT_EQ(plat::open_regular_file("tubo"), nullptr);
    scrivi_file("pieno", std::string(100, 'x'));
    ASSERT_EQ(plat::read_whole_file("pieno", buf, sizeof buf, &n), FileError::None);
    EXPECT_EQ(n, sizeof buf);
    std::FILE* f = plat::open_regular_file("pieno");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

}  // namespace
