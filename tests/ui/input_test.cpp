// Edit fields, number fields, the yes/no question and key codes, driven key by key.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "platform/keyboard.h"
#include "support/campionato_script.h"
#include "support/programma.h"
#include "ui/toolkit.h"

namespace {

using prova::avvisi;

struct Campo {
    std::string testo;
    // Stays -1 when the run ends before Input_Str returns, so an unfinished field cannot pass for
    // an empty one.
    int lunghezza = -1;
    std::unique_ptr<headless::HeadlessHost> host;
};

// Runs one field at (120, 455) and brings back its content, its length and the host for the checks
// on what was drawn and sounded. The content is in code page 437 bytes, not UTF-8. Both iniziale
// and lmax must fit the 64-byte buffer with its terminating zero, since strcpy checks nothing.
Campo scrivi(const std::string& script, const char* iniziale = "", int lmax = 20)
{
    Campo c;
    c.host = headless::run_script(script, [&] {
        Avvio_Grafica();
        char s[64];
        std::strcpy(s, iniziale);
        c.lunghezza = Input_Str("Nome :", s, lmax, BLACK, 120, 455, 0);
        c.testo = s;
        return 0;
    });
    return c;
}

TEST(InputStr, TypedTextEndsWithEnterAndKeysTypedAheadKeepTheirPlace)
{
    auto c = scrivi("key a\nkey b\nahead c\nkey d\nkey Enter\n");
    EXPECT_EQ(c.testo, "abcd");
    EXPECT_EQ(c.lunghezza, 4);
    EXPECT_EQ(avvisi(*c.host), 0);
}

// A quick typist does not wait for the cursor: every key arrives, in order,
// also those typed while a refused key is sounding its warning.
struct Raffica {
    const char* script;
    const char* testo;  // UTF-8
    int avvisi;
};

// googletest calls this to describe a case; without it a plain struct is printed as raw bytes.
void PrintTo(const Raffica& r, std::ostream* os) { *os << r.script; }

class InputStrDiCorsa : public ::testing::TestWithParam<Raffica> {};

TEST_P(InputStrDiCorsa, KeepsEveryKeyInOrder)
{
    const Raffica& r = GetParam();
    auto c = scrivi(std::string(r.script) + "key Enter\n");
    // The field holds code page 437 bytes and the table UTF-8, so the two are compared only after
    // converting.
    EXPECT_EQ(plat::cp437_to_utf8(c.testo), r.testo);
    EXPECT_EQ(avvisi(*c.host), r.avvisi);
}

// A refusal sounds eight tones of 20 ms, 160 ms in all. In the third case c and d follow the
// refused sign closely, and both must still reach the field with just one warning counted.
INSTANTIATE_TEST_SUITE_P(Tasti, InputStrDiCorsa,
                         ::testing::Values(Raffica{"burst 10 Forlì Calcio\n", "Forlì Calcio", 0},
                                           Raffica{"burst 50 Sant'Elia\n", "Sant'Elia", 0},
                                           Raffica{"burst 10 ab£cd\n", "abcd", 1},  // the key after a refused one
                                           Raffica{"burst 1 Paternò\n", "Paternò", 0}));

TEST(InputStr, ACharacterShowsAsSoonAsItsKeyIsTyped)
{
    // The key comes 50 ms into the field's first blink of the cursor.
    auto c = scrivi("wait 50\nkey a\nkey Enter\n");
    // The prompt is the first text drawn, so its time stands for the moment the field opened.
    const auto* prompt = &c.host->texts().front();
    const headless::TextEvent* a = nullptr;
    for (const auto& t : c.host->texts())
        if (t.utf8 == "a")
            a = &t;
    ASSERT_NE(a, nullptr);
    // 50 ms is the script's own wait and 5 ms the margin allowed for showing the character.
    EXPECT_LE(a->t - prompt->t, 50u + 5u);  // not at the end of the blink, 180 ms on
}

TEST(InputStr, PromptIsRedAndRightAlignedTenPixelsBeforeTheField)
{
    auto c = scrivi("key Enter\n");
    const auto& prompt = c.host->texts().front();
    EXPECT_EQ(prompt.utf8, "Nome :");
    EXPECT_EQ(prompt.colour, RED);
    // Six characters of 8 pixels and the gap of 10: the text starts at 120 - 48 - 10 = 62.
    EXPECT_EQ(prompt.x, 120 - 6 * 8 - 10);
    EXPECT_EQ(prompt.y, 455);
}

TEST(InputStr, EscAndOtherKeysAreRefusedWithTheWarning)
{
    auto c = scrivi("key Esc\nkey F1\nkey x\nkey Enter\n");
    EXPECT_EQ(c.testo, "x");
    EXPECT_EQ(avvisi(*c.host), 2);
}

TEST(InputStr, BackspaceOnAnEmptyFieldIsRefused)
{
    auto c = scrivi("key Backspace\nkey Enter\n");
    EXPECT_EQ(c.lunghezza, 0);
    EXPECT_EQ(avvisi(*c.host), 1);
}

TEST(InputStr, InitialContentLongerThanTheFieldCanOnlyShrinkUntilItFits)
{
    // Left erases here as Backspace does: it takes abcd to abc and adds no warning. At abc the
    // field is exactly full with a limit of 3, so the second x is refused too; one more Backspace
    // makes the room that the last x fills.
    auto c = scrivi("key x\nkey Backspace\nkey Left\nkey x\nkey Backspace\nkey x\nkey Enter\n", "abcde", 3);
    // abcde: x refused; abcd, abc: x still refused; ab, then abx.
    EXPECT_EQ(c.testo, "abx");
    EXPECT_EQ(avvisi(*c.host), 2);
}

TEST(InputStr, EnterAtOnceKeepsTheInitialContent)
{
    auto c = scrivi("key Enter\n", "abc");
    EXPECT_EQ(c.lunghezza, 3);
    EXPECT_EQ(c.testo, "abc");
}

TEST(InputStr, EveryCharacterTakenIsShownWhereItStands)
{
    auto c = scrivi("type a /-@'è\nkey Enter\n");
    EXPECT_EQ(plat::cp437_to_utf8(c.testo), "a /-@'è");
    const std::string attesi[] = {"a", " ", "/", "-", "@", "'", "è"};
    // Each character takes one 8-pixel cell, the accented one included, so the seventh stands at x
    // = 168. The whole list is searched because other texts are recorded along with these.
    for (int i = 0; i < 7; i++) {
        bool visto = false;
        for (const auto& t : c.host->texts())
            visto = visto || (t.utf8 == attesi[i] && t.x == 120 + 8 * i && t.y == 455 && t.colour == BLACK);
        EXPECT_TRUE(visto) << attesi[i];
    }
}

// Italian names carry the accented letters of the code page: they are taken
// as their code page 437 bytes; other signs of the upper half are refused.
TEST(InputStr, AccentedLettersAreTakenAsTheirCodePageBytesAndOtherSignsRefused)
{
    struct Caso {
        const char* battuto;  // UTF-8
        const char* preso;    // code page 437
        int avvisi;
    };
    const Caso casi[] = {
        {"àèéìòù", "\x85\x8A\x82\x8D\x95\x97", 0},
        {"ÇüâäåçêëïîÄÅÉæÆôöûÿÖÜƒáíóúñÑ",
         "\x80\x81\x83\x84\x86\x87\x88\x89\x8B\x8C\x8E\x8F\x90\x91\x92\x93\x94\x96\x98\x99\x9A\x9F\xA0\xA1\xA2\xA3\xA4"
         "\xA5",
         0},
        {"£¥¢₧°±½", "", 7},
    };
    for (const Caso& k : casi) {
        // The limit is raised to 40 because the second row has 28 letters; at the default 20 the
        // surplus would be refused for length and not for the sign.
        auto c = scrivi(std::string("type ") + k.battuto + "\nkey Enter\n", "", 40);
        EXPECT_EQ(c.testo, k.preso) << k.battuto;
        EXPECT_EQ(avvisi(*c.host), k.avvisi) << k.battuto;
    }
    // 0x8D is ì, the fourth letter of the first row above; 0x9C is the pound sign in code page
    // 437.
    EXPECT_TRUE(carattere_ammesso(0x8D));
    EXPECT_FALSE(carattere_ammesso(0x9C));
    EXPECT_FALSE(carattere_ammesso(TASTO_SINISTRA));
}

struct NumeroCase {
    const char* tasti;
    // min and max are the accepted range, both ends included; atteso is the value returned and
    // avvisi the number of refused keys or entries.
    int min, max, atteso, avvisi;
};

void PrintTo(const NumeroCase& c, std::ostream* os) { *os << "keys \"" << c.tasti << "\""; }

class InputNum : public ::testing::TestWithParam<NumeroCase> {};

TEST_P(InputNum, ValueIsTheLeadingIntegerWithinTheRange)
{
    const NumeroCase& p = GetParam();
    // Lies outside the ranges of the cases, so a run that ends before Input_Num returns cannot
    // match.
    int valore = -999;
    auto h = headless::run_script(p.tasti, [&] {
        Avvio_Grafica();
        valore = Input_Num("Quale :", 0, p.min, p.max, GREEN, 230, 455, 0);
        return 0;
    });
    EXPECT_EQ(valore, p.atteso);
    EXPECT_EQ(avvisi(*h), p.avvisi);
}

// The field opens holding "0", which is why most cases erase it first. A refused entry stays in
// the field: in the last case the 0 is below 1 and refused, then 5 is added to it, and "05" reads
// as 5.
INSTANTIATE_TEST_SUITE_P(
    Casi, InputNum,
    ::testing::Values(
        NumeroCase{"key Backspace\nkey -\nkey Enter\n", 0, 20, 0, 0},     // a lone minus sign is 0
        NumeroCase{"key Backspace\ntype 007\nkey Enter\n", 0, 20, 7, 0},  // leading zeros
        NumeroCase{"key Backspace\nkey Space\nkey 7\nkey Enter\nkey Backspace\nkey Backspace\nkey 7\nkey Enter\n", 0,
                   20, 7, 1},  // " 7" refused
        NumeroCase{"key Backspace\ntype 123456\nkey Enter\nkey Backspace\nkey Backspace\nkey Backspace\nkey "
                   "Backspace\nkey Enter\n",
                   0, 20, 12, 1},  // six digits above the range refused, kept for editing
        NumeroCase{"key Backspace\nkey Enter\nkey 0\nkey Enter\n", 0, 20, 0, 1},  // empty refused, 0 typed
        NumeroCase{"key Enter\n", 0, 20, 0, 0},                                   // the initial 0
        NumeroCase{"type 2ab\nkey Enter\n", 0, 20, 2, 0},                         // 02ab -> 2
        NumeroCase{"key Enter\nkey Backspace\nkey 5\nkey Enter\n", 1, 38, 5, 1},  // 0 outside 1..38
        // the correction typed during the refusal's warning is kept
        NumeroCase{"key Backspace\nahead 0\nahead Enter\nahead 5\nahead Enter\n", 1, 38, 5, 1}));

// The answers of n yes/no questions asked one after the other.
struct Risposte {
    // One entry for each question answered, 1 for yes and 0 for no; shorter than n if the script
    // runs out first.
    std::vector<int> date;
    std::unique_ptr<headless::HeadlessHost> host;
};

Risposte rispondi(const std::string& script, int n)
{
    Risposte r;
    r.host = headless::run_script(script, [&] {
        for (int i = 0; i < n; i++)
            r.date.push_back(input());
        return 0;
    });
    return r;
}

TEST(Input, OnlyYesAndNoKeysAnswerAndOthersRingTheBell)
{
    // x and F2 ring once each and leave the first question open until n answers 0. Enter then
    // counts as yes, like S, which gives 1 and 1, and N gives the last 0.
    auto r = rispondi("key x\nkey F2\nkey n\nkey Enter\nkey S\nkey N\n", 4);
    EXPECT_EQ(r.date, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(r.host->console(), "\a\a");
    // input() only reads the answer; putting the question on the screen is left to its caller.
    EXPECT_TRUE(r.host->texts().empty());
}

TEST(Input, KeysTypedQuicklyAnswerInTurn)
{
    auto r = rispondi("burst 10 xsn\n", 2);
    EXPECT_EQ(r.date, (std::vector<int>{1, 0}));
    EXPECT_EQ(r.host->console(), "\a");
}

TEST(Keys, ExtendedKeysComeAsAThousandPlusTheScanCode)
{
    std::vector<int> codici;
    headless::run_script("key F1\nkey Left\nkey Del\nkey a\nkey Enter\n", [&] {
        for (int i = 0; i < 5; i++)
            codici.push_back(Leggi_Tasto());
        return 0;
    });
    // F1, Left and Del have scan codes 59, 75 and 83; plain keys come as their character code, 13
    // for Enter.
    EXPECT_EQ(codici, (std::vector<int>{1059, 1075, 1083, 'a', 13}));
}

TEST(Keys, ClrKeyEmptiesTheBufferAtOnce)
{
    // Starts true so that the test fails if the run ends before the buffer is looked at.
    bool restano = true;
    headless::run_script("ahead a\nahead F1\nahead b\n", [&] {
        // Waits until a key is really there: clearing a buffer that is still empty would prove
        // nothing.
        while (!kbhit()) {
        }
        Clr_Key();
        restano = plat::keyboard_pending() != 0;
        return 0;
    });
    EXPECT_FALSE(restano);
}

// A keyboard drawn on the screen, a phone's, is wanted exactly while the
// program waits for typed text or for a key that no click can give; the host
// hears of it once as the wait begins and once as it ends.
// Whether it was wanted when a shot was taken: times alone cannot tell
// what came in the same millisecond.
bool tastiera_a(const headless::HeadlessHost& h, const std::string& shot)
{
    size_t k = 0;
    while (k < h.shots().size() && h.shots()[k].name != shot)
        k++;
    EXPECT_LT(k, h.shots().size()) << shot;
    bool voluta = false;
    for (const auto& e : h.text_entries())
        if (e.shots <= k)
            voluta = e.wanted;
    return voluta;
}

TEST(Tastiera, WantedWhileAFieldOrAKeyAloneIsAwaitedAndNotByMenusOfClicks)
{
    prova::NuovoCampionato c;
    c.squadre = prova::nomi_squadre(4);
    c.giornate = {{{1, 2}, {3, 4}}};
    std::string nuovo = prova::script_nuovo_campionato(c);
    // The same dialogue, but its first choice by a click on the main menu's
    // button and looks taken at the moments that matter.
    ASSERT_EQ(nuovo.rfind("key G\nkey 1\nkey n\n", 0), 0u);
    std::string script = "shot menu\nclick 110 315\nshot scelte\nkey 1\nshot domanda\nkey n\nshot numero\n" +
                         nuovo.substr(std::string("key G\nkey 1\nkey n\n").size()) +
                         "shot menu_dopo\nkey R\nkey 1\nkey Enter\nshot punteggio\ntype 2\nkey Enter\nshot ospiti\n"
                         "type 1\nkey Enter\nkey s\ntype 0\nkey Enter\ntype 0\nkey Enter\nkey s\nkey Esc\nshot fine\n";
    auto h = prova::esegui(script);
    struct Atteso {
        const char* shot;
        bool voluta;
    };
    for (Atteso a :
         {Atteso{"menu", false}, Atteso{"scelte", false}, Atteso{"domanda", true}, Atteso{"numero", true},
          Atteso{"menu_dopo", false}, Atteso{"punteggio", true}, Atteso{"ospiti", true}, Atteso{"fine", false}}) {
        EXPECT_EQ(tastiera_a(*h, a.shot), a.voluta) << a.shot;
    }
    // Every wait told once: up and down alternate, from up.
    const auto& e = h->text_entries();
    ASSERT_FALSE(e.empty());
    for (size_t i = 0; i < e.size(); i++)
        EXPECT_EQ(e[i].wanted, i % 2 == 0) << i;
    EXPECT_FALSE(h->text_wanted());
}

TEST(Tastiera, ANumberRefusedKeepsTheKeyboardForItsCorrection)
{
    int valore = 0;
    auto h = headless::run_script("key Backspace\ntype 9\nkey Enter\nkey Backspace\ntype 5\nkey Enter\n", [&] {
        Avvio_Grafica();
        valore = Input_Num("Numero :", 1, 1, 6, BLACK, 120, 455, 0);
        return 0;
    });
    EXPECT_EQ(valore, 5);
    EXPECT_EQ(avvisi(*h), 1);
    ASSERT_EQ(h->text_entries().size(), 2u);
    EXPECT_TRUE(h->text_entries()[0].wanted);
    EXPECT_FALSE(h->text_entries()[1].wanted);
}

}  // namespace
