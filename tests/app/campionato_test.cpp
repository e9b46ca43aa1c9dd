// The save and load dialogues of "Files", driven key by key through the real
// program: the listing, the number question, the typed name, every message,
// and what ends up on disk and in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/name_check.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/golden.h"
#include "support/programma.h"

namespace {

namespace fs = std::filesystem;
using prova::esegui;
using prova::leggi_file;

// Leaves the program without saving, through the closing plate.
const std::string ESCI = "key Esc\nkey s\nkey n\nkey x\n";
const std::string CARICA = "key f\nkey 1\n";

// A championship made and saved through the program: n teams typed, the
// first `giornate` rounds entered by clicking, or with COMPLETO the whole
// first leg and the second mirrored by the program; then "F", "2", the name.
constexpr int COMPLETO = -1;

void salvato_dal_programma(const std::string& base, int n, int giornate)
{
    prova::NuovoCampionato c;
    for (int i = 1; i <= n; i++)
        c.squadre.push_back(base + " " + std::to_string(i));
    c.giornate = prova::andata_completa(n);
    if (giornate != COMPLETO)
        c.giornate.resize(static_cast<size_t>(giornate));
    auto h = esegui(prova::script_nuovo_campionato(c) + "key f\nkey 2\ntype " + base + "\nkey Enter\n" + ESCI);
    ASSERT_EQ(h->exit_code(), 0);
    ASSERT_TRUE(prova::esiste(base + ".rsl") && prova::esiste(base + ".cal") && prova::esiste(base + ".rec"));
}

// The coloured copy of a text (a shadowed text is drawn black first).
const headless::TextEvent* scritto(const headless::HeadlessHost& h, const std::string& t, int colore)
{
    for (const auto& e : h.texts())
        if (e.utf8 == t && e.colour == colore)
            return &e;
    return nullptr;
}

void atteso_in(const headless::HeadlessHost& h, const std::string& t, int x, int y, int font, int size, int colore)
{
    const headless::TextEvent* e = scritto(h, t, colore);
    ASSERT_NE(e, nullptr) << t;
    EXPECT_EQ(e->x, x) << t;
    EXPECT_EQ(e->y, y) << t;
    EXPECT_EQ(e->font, font) << t;
    EXPECT_EQ(e->size, size) << t;
}

TEST(Carica, ListsTheFirstTwentyInNameOrderAndNoGoesToTheNameEntry)
{
    prova::CartellaTemporanea c;
    for (int i = 1; i <= 25; i++)
        prova::scrivi_file("camp" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".cal", "");
    auto h = esegui(CARICA + "type NO\nkey Enter\nkey Enter\n" + ESCI);
    atteso_in(*h, "Elenco Campionati", 430, 190, DEFAULT_FONT, 1, CYAN);
    for (int i = 0; i < 20; i++) {
        std::string riga = std::to_string(i) + ")camp" + (i < 9 ? "0" : "") + std::to_string(i + 1) + " ";
        atteso_in(*h, riga, i < 10 ? 390 : 500, 205 + 12 * (i % 10), DEFAULT_FONT, 1, RED);
    }
    for (const auto& e : h->texts())
        EXPECT_EQ(e.utf8.find("camp21"), std::string::npos);
    atteso_in(*h, "NO per altri files", 390, 330, DEFAULT_FONT, 1, CYAN);
    atteso_in(*h, "Inserisci il nome", 390, 340, DEFAULT_FONT, 1, MAGENTA);
    EXPECT_EQ(h->exit_code(), 0);
}

// A name is cut only where it would run into the name of the second column
// on its row, or out of the frame; a row with nothing beside it is whole.
TEST(Carica, LongNamesAreCutOnlyWhereTheyWouldRunIntoSomething)
{
    prova::CartellaTemporanea c;
    prova::scrivi_file("Campionato 2024.cal", "");
    prova::scrivi_file("Campionato 2025 lungo.cal", "");
    prova::scrivi_file("Campionato 2026 davvero lungo.cal", "");
    for (int i = 1; i <= 7; i++)
        prova::scrivi_file("c" + std::to_string(i) + ".cal", "");
    prova::scrivi_file("lunghissimo nome.cal", "");
    auto h = esegui(CARICA + "type no\nkey Enter\nkey Enter\n" + ESCI);
    atteso_in(*h, "0)Campionato ", 390, 205, DEFAULT_FONT, 1, RED);
    atteso_in(*h, "10)lunghissim", 500, 205, DEFAULT_FONT, 1, RED);
    atteso_in(*h, "1)Campionato 2025 lungo ", 390, 217, DEFAULT_FONT, 1, RED);
    atteso_in(*h, "2)Campionato 2026 davvero ", 390, 229, DEFAULT_FONT, 1, RED);
    atteso_in(*h, "3)c1 ", 390, 241, DEFAULT_FONT, 1, RED);
    // Shadow included, nothing of a name reaches the second column or the frame.
    for (const auto& e : h->texts()) {
        if (e.colour != RED || e.y < 205 || e.y > 313)
            continue;
        EXPECT_LE(e.box[2] + 1, 604) << e.utf8;
        if (e.x == 390 && e.y == 205) {
            EXPECT_LT(e.box[2] + 1, 500) << e.utf8;
        }
    }
}

// Two championships saved under names that differ only in their last
// character: one column, both listed whole, and each loads as itself.
TEST(Carica, FifteenCharacterNamesAreListedWhole)
{
    prova::CartellaTemporanea c;
    salvato_dal_programma("campionato2023a", 4, 2);
    salvato_dal_programma("campionato2023b", 6, 2);
    auto h = esegui(CARICA + "type 1\nkey Enter\n" + ESCI);
    atteso_in(*h, "0)campionato2023a ", 390, 205, DEFAULT_FONT, 1, RED);
    atteso_in(*h, "1)campionato2023b ", 390, 217, DEFAULT_FONT, 1, RED);
    EXPECT_STREQ(file, "campionato2023b");
    EXPECT_STREQ(squadre[5], "campionato2023b 6");
}

TEST(Carica, AnEmptyFolderGoesStraightToTheNameEntry)
{
    prova::CartellaTemporanea c;
    auto h = esegui(CARICA + "key Enter\n" + ESCI);
    atteso_in(*h, "Nessun Campionato Trovato", 395, 280, DEFAULT_FONT, 1, RED);
    atteso_in(*h, "Inserisci il nome", 390, 340, DEFAULT_FONT, 1, MAGENTA);
    EXPECT_EQ(h->exit_code(), 0);
}

struct Risposta {
    const char* battuto;
    const char* caricato;  // "" when the name entry follows
};

class NumeroDelCampionato : public ::testing::TestWithParam<Risposta> {};

// Five championships listed; what each answer to the number question does.
TEST_P(NumeroDelCampionato, PicksOrAsksAgainOrGoesToTheName)
{
    prova::CartellaTemporanea c;
    for (const char* b : {"a0", "a1", "a2", "a3", "a4"})
        salvato_dal_programma(b, 4, 2);
    const Risposta& r = GetParam();
    // After the answer, "3" Enter picks a3 if the question is asked again;
    // "a1" typed into the name entry otherwise.
    std::string dopo = *r.caricato ? "" : "type a1\nkey Enter\n";
    auto h = esegui(CARICA + "type " + r.battuto + "\nkey Enter\n" + dopo + "type 3\nkey Enter\n" + ESCI);
    EXPECT_STREQ(file, *r.caricato ? r.caricato : "a1") << r.battuto;
    EXPECT_EQ(scritto(*h, "Inserisci il nome", MAGENTA) != nullptr, !*r.caricato) << r.battuto;
    EXPECT_EQ(h->exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(Risposte, NumeroDelCampionato,
                         ::testing::Values(Risposta{"2", "a2"}, Risposta{"", "a0"}, Risposta{"7", "a3"},
                                           Risposta{"5", "a3"}, Risposta{"-1", "a3"}, Risposta{"x", "a0"},
                                           Risposta{"no", ""}, Risposta{"No", ""}, Risposta{"NO", ""},
                                           Risposta{"nO", ""}));

TEST(Carica, ALoadedChampionshipIsProposedAndSavesIntoTheSameFiles)
{
    prova::CartellaTemporanea c;
    salvato_dal_programma("serie", 5, COMPLETO);
    const std::string prima = prova::tre_file("serie");
    fs::create_directory("copia");
    for (const char* e : {".rsl", ".cal", ".rec"})
        fs::copy_file(std::string("serie") + e, std::string("copia/serie") + e);
    fs::remove("serie.rec");
    fs::copy_file("copia/serie.rec", "serie.REC");

    auto h = esegui(CARICA + "key Enter\nkey f\nkey 2\nkey Enter\n" + ESCI);
    EXPECT_STREQ(squadre[4], "serie 5");
    EXPECT_EQ(prima_giornata_libera(5), 10) << "the mirrored second leg came back";
    // The old files were replaced under their own names, with the same bytes.
    EXPECT_FALSE(prova::esiste("serie.rec"));
    EXPECT_EQ(leggi_file("serie.rsl") + "|" + leggi_file("serie.cal") + "|" + leggi_file("serie.REC"), prima);
    atteso_in(*h, "File :", 382, 205, DEFAULT_FONT, 1, RED);
    atteso_in(*h, "serie", 440, 205, DEFAULT_FONT, 1, BLUE);
    EXPECT_EQ(h->exit_code(), 0);
}

TEST(Carica, ABadOrMissingFileIsReportedAndTheChampionshipInMemoryStays)
{
    prova::CartellaTemporanea c;
    salvato_dal_programma("buono", 4, 2);
    salvato_dal_programma("guasto", 6, COMPLETO);
    std::string rec = leggi_file("guasto.rec");
    prova::scrivi_file("guasto.rec", rec.substr(0, rec.size() - 1));
    salvato_dal_programma("manca", 4, 2);
    fs::remove("manca.cal");

    const std::string buono = prova::tre_file("buono");
    // buono is listed first; the others are loaded after it, and what is in
    // memory afterwards is saved over it again.
    struct Caso {
        std::string script, messaggio;
    };
    for (const Caso& k : {Caso{"type 1\nkey Enter\n", "File guasto.rec non valido !!"},
                          Caso{"type no\nkey Enter\ntype manca\nkey Enter\n", "File manca.cal non trovato !!"},
                          Caso{"type no\nkey Enter\ntype altro\nkey Enter\n", "File altro.rsl non trovato !!"},
                          Caso{"type no\nkey Enter\ntype ./buono\nkey Enter\n", "File ./buono.rsl non trovato !!"}}) {
        // The save question comes first, since a championship is in memory.
        auto h = esegui(CARICA + "key Enter\n" + CARICA + "key n\n" + k.script + "key x\n" +
                        "key f\nkey 2\nkey Enter\n" + ESCI);
        atteso_in(*h, k.messaggio, 390, 373, SMALL_FONT, 4, MAGENTA);
        EXPECT_STREQ(file, "buono") << k.messaggio;
        EXPECT_EQ(prova::tre_file("buono"), buono) << k.messaggio;
        EXPECT_EQ(h->exit_code(), 0);
    }
}

// A long typed name: the message keeps the start of the name and its
// extension inside the listing's frame, and once the key is pressed nothing
// of it is left on the main screen.
TEST(Carica, ALongNameInTheMessageStaysInsideTheFrame)
{
    prova::CartellaTemporanea c;
    auto h = esegui(CARICA + "type campionatoprimaveraab\nkey Enter\nkey x\nshot dopo\n" + ESCI);
    const headless::TextEvent* e = nullptr;
    for (const auto& t : h->texts())
        if (t.utf8.find("non trovato !!") != std::string::npos)
            e = &t;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->x, 390);
    EXPECT_EQ(e->y, 373);
    EXPECT_EQ(e->font, SMALL_FONT);
    EXPECT_EQ(e->colour, MAGENTA);
    EXPECT_EQ(e->utf8.rfind("File campionato", 0), 0u) << e->utf8;
    EXPECT_NE(e->utf8.find("~.rsl non trovato !!"), std::string::npos) << e->utf8;
    EXPECT_LE(e->box[2], 604);
    // As long as would fit: one more character of the name would not.
    EXPECT_GT(e->box[2], 604 - 12);
    const auto* dopo = h->shot("dopo");
    ASSERT_NE(dopo, nullptr);
    EXPECT_EQ(prova::confronta_golden("principale", dopo->pixels.data()), "");
    EXPECT_EQ(h->exit_code(), 0);
}

TEST(Salva, WithNothingInMemoryOnlyTheMessage)
{
    prova::CartellaTemporanea c;
    auto h = esegui("key f\nkey 2\nkey x\nshot dopo\n" + ESCI);
    atteso_in(*h, "Nessun dato in memoria !!!", 373, 200, TRIPLEX_FONT, 1, GREEN);
    EXPECT_TRUE(fs::is_empty("."));
    // The message and the two choices gone, "Files" raised: the main screen as it was.
    const auto* dopo = h->shot("dopo");
    ASSERT_NE(dopo, nullptr);
    EXPECT_EQ(prova::confronta_golden("principale", dopo->pixels.data()), "");
    EXPECT_EQ(h->exit_code(), 0);
}

TEST(Salva, ATypedNameIsSavedWithLowerCaseExtensionsAndAnEmptyOneSavesNothing)
{
    prova::CartellaTemporanea c;
    salvato_dal_programma("Primo", 4, 2);
    // Backspace clears the proposed name; Enter on nothing ends quietly.
    auto h = esegui(CARICA + "key Enter\nkey f\nkey 2\n" +
                    "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Enter\n"
                    "key f\nkey 2\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                    "type Nuovo\nkey Enter\n" +
                    ESCI);
    EXPECT_EQ(leggi_file("Nuovo.rsl"), leggi_file("Primo.rsl"));
    EXPECT_EQ(leggi_file("Nuovo.cal"), leggi_file("Primo.cal"));
    EXPECT_EQ(leggi_file("Nuovo.rec"), leggi_file("Primo.rec"));
    int n = 0;
    for (const auto& e : fs::directory_iterator("."))
        n += e.is_regular_file() && e.path().filename() != ".ligar-blocco";
    EXPECT_EQ(n, 6);
    EXPECT_STREQ(file, "Nuovo");
    EXPECT_EQ(h->exit_code(), 0);
}

TEST(Salva, AFailedSaveShowsTheMessageAndKeepsTheOldFiles)
{
    prova::CartellaTemporanea c;
    salvato_dal_programma("vecchio", 4, 2);
    salvato_dal_programma("nuovo", 6, 4);
    fs::remove("vecchio.rec");
    fs::create_directory("vecchio.rec");
    const std::string rsl = leggi_file("vecchio.rsl"), cal = leggi_file("vecchio.cal");
    auto h = esegui(CARICA + "key Enter\nkey f\nkey 2\n" +
                    std::string("key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                                "type vecchio\nkey Enter\nkey x\n") +
                    ESCI);
    const headless::TextEvent* e = scritto(*h, "Errore di apertura file !!!", WHITE);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->y, 14);
    EXPECT_EQ(e->x, 319);
    EXPECT_EQ(leggi_file("vecchio.rsl"), rsl);
    EXPECT_EQ(leggi_file("vecchio.cal"), cal);
    EXPECT_EQ(h->exit_code(), 0);
}

// A name the system would take for a path, a stream or a device is refused
// in the save's own words, and nothing is written; a name this system takes
// as a file is saved under it.
TEST(Salva, ANameTheSystemWouldMisreadIsRefusedWithItsReason)
{
    struct Caso {
        const char* nome;
        const char* su_windows;  // the reason, or empty: saved
        const char* su_linux;
    };
    const Caso casi[] = {
        {"sotto/x", "\"/\" nel nome non ammesso", "\"/\" nel nome non ammesso"},
        {"..\\x", "\"\\\" nel nome non ammesso", "\".\" iniziale non ammesso"},
        {"a:b", "\":\" nel nome non ammesso", ""},
        {"CON", "\"CON\" è un nome del sistema", ""},
        {"com1.txt", "\"com1\" è un nome del sistema", ""},
        {"fine.", "\".\" finale non ammesso", ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        prova::CartellaTemporanea c;
        salvato_dal_programma("primo", 4, 2);
        const std::string perche = plat::WINDOWS_NAMES ? k.su_windows : k.su_linux;
        std::string cancella;
        for (int i = 0; i < 5; i++)
            cancella += "key Backspace\n";
        auto h =
            esegui(CARICA + "key Enter\nkey f\nkey 2\n" + cancella + "type " + k.nome + "\nkey Enter\nkey x\n" + ESCI);
        EXPECT_EQ(h->exit_code(), 0);
        if (perche.empty()) {
            EXPECT_EQ(leggi_file(std::string(k.nome) + ".cal"), leggi_file("primo.cal"));
            EXPECT_STREQ(file, k.nome);
            continue;
        }
        atteso_in(*h, perche, 375, 245, DEFAULT_FONT, 1, YELLOW);
        EXPECT_NE(scritto(*h, "Errore di apertura file !!!", WHITE), nullptr);
        // The folder holds the first championship and its lock, nothing else.
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator{}), 4);
    }
}

TEST(Salva, LeavingTheProgramWithSaveWritesTheChampionship)
{
    prova::CartellaTemporanea c;
    salvato_dal_programma("uscita", 7, 3);
    const std::string prima = prova::tre_file("uscita");
    fs::rename("uscita.rsl", "x.rsl");
    fs::rename("uscita.cal", "x.cal");
    fs::rename("uscita.rec", "x.rec");
    auto h = esegui(CARICA + "key Enter\nkey Esc\nkey s\nkey s\nkey Backspace\ntype uscita\nkey Enter\nkey x\n");
    EXPECT_EQ(h->exit_code(), 0);
    EXPECT_EQ(prova::tre_file("uscita"), prima);
}

}  // namespace
