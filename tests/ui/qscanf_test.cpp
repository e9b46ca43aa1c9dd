// The score field: two digits at most, a marker key at any moment, and no
// score at all from an Enter that comes before a digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "support/sul_menu.h"
#include "ui/toolkit.h"

namespace {

struct Caso {
    const char* nome;
    const char* script;
    // esito is 1 for a score closed by Enter, and 10, 20 or 30 for the n, a and p markers. A
    // marker leaves valore at -1 even after digits: 3 then P gives 30 and -1.
    int esito, valore;
    // Each entry is the whole field as redrawn, so 1 then 2 gives "1", "12"; an ignored key adds
    // no entry.
    std::vector<std::string> disegnati;  // what appeared at the field, in order
    int avvisi;
};

// clang-format off
const Caso casi[] = {
    {"two digits then Enter", "key 1\nkey 2\nkey Enter\n", 1, 12, {"1", "12"}, 0},
    {"a third digit is ignored", "key 1\nkey 2\nkey 3\nkey Enter\n", 1, 12, {"1", "12"}, 0},
    {"a nil score is typed as 0", "key 0\nkey Enter\n", 1, 0, {"0"}, 0},
    {"0 then 7 is seven", "key 0\nkey 7\nkey Enter\n", 1, 7, {"0", "07"}, 0},
    {"Enter before any digit is refused", "key Enter\nkey Enter\nkey 4\nkey Enter\n", 1, 4, {"4"}, 2},
    {"other keys are ignored quietly", "key Esc\nkey Backspace\nkey x\nkey F1\nkey -\nkey 9\nkey Enter\n", 1, 9, {"9"},
     0},
    {"n is N.V.", "key n\n", 10, -1, {}, 0},
    {"N is N.V.", "key N\n", 10, -1, {}, 0},
    {"a is Ant.", "key a\n", 20, -1, {}, 0},
    {"A is Ant.", "key A\n", 20, -1, {}, 0},
    {"p is Pos.", "key p\n", 30, -1, {}, 0},
    {"P after digits is still Pos.", "key 3\nkey P\n", 30, -1, {"3"}, 0},
};
// clang-format on

TEST(Qscanf, KeysDigitsMarkersAndEnter)
{
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // No typed score can be -1, so a marker that stored one would show.
        int valore = -1, esito = 0;
        auto h = headless::run_script(c.script, [&] {
            Avvio_Grafica();
            settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
            esito = Qscanf(245, 470, &valore, BLUE);
            return 0;
        });
        // A script that runs out while Qscanf still waits for a key ends the run as Idle, not
        // Returned.
        EXPECT_EQ(h->end(), headless::RunEnd::Returned) << h->idle_reason();
        EXPECT_EQ(esito, c.esito);
        EXPECT_EQ(valore, c.valore);
        // Qscanf is given 245 before 470, but testi_a takes x first: the field stands at x 470, y
        // 245.
        EXPECT_EQ(prova::testi_a(*h, 470, 245), c.disegnati);
        for (const auto& e : h->texts())
            EXPECT_EQ(e.colour, BLUE);
        EXPECT_EQ(prova::avvisi(*h), c.avvisi);
    }
}

}  // namespace
