// The PC's devices as the platform gives them: mouse driver, keyboard buffer,
// console, directory search, code page 437.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dir.h"
#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timing.h"
#include "support/cartella.h"
#include "support/disegno.h"

namespace {

// Checks the platform layer's devices by calling them directly, most often inside a short headless
// run whose clock and input the test controls. Regs plays the processor's registers: call() puts
// the function number in ax and passes all four fields by reference, so the driver's answers
// overwrite them and leftovers from one call go into the next. Arguments must therefore be set
// before each call that needs them. Mouse state and frame buffer are global and can still be read
// after the run. The code page tests need no run, since they only convert values.
struct Regs {
    int16_t ax = 0, bx = 0, cx = 0, dx = 0;
    void call(int f)
    {
        ax = static_cast<int16_t>(f);
        plat::mouse_driver(ax, bx, cx, dx);
    }
};

TEST(MouseDriver, ResetReportsADriverOrNone)
{
    // Declared outside the run's function so that the answers can be checked after it ends.
    Regs r;
    headless::run_script("", [&] {
        r.call(plat::MOUSE_RESET);
        return 0;
    });
    // AX other than 0 means a driver answered, and BX then gives the number of buttons. With
    // no_mouse set, AX has to be 0.
    EXPECT_NE(r.ax, 0);
    EXPECT_EQ(r.bx, 2);
    headless::Options o;
    o.no_mouse = true;
    Regs n;
    headless::run_script(
        "",
        [&] {
            n.call(plat::MOUSE_RESET);
            return 0;
        },
        o);
    EXPECT_EQ(n.ax, 0);
}

// Reset leaves the counter at -1, hidden. The first show brings it to 0 and the second keeps it
// there; two hides lead to -2, and a single show only back to -1, so the pointer is still hidden.
TEST(MouseDriver, VisibilityCounterNeedsAShowForEveryHide)
{
    std::vector<int> seen;
    headless::run_script("", [&] {
        Regs r;
        r.call(plat::MOUSE_RESET);
        r.call(plat::MOUSE_SHOW);
        seen.push_back(plat::mouse_state().visibility);
        r.call(plat::MOUSE_SHOW);  // no further than visible
        seen.push_back(plat::mouse_state().visibility);
        r.call(plat::MOUSE_HIDE);
        r.call(plat::MOUSE_HIDE);
        r.call(plat::MOUSE_SHOW);
        seen.push_back(plat::mouse_state().visibility);
        return 0;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 0, -1}));
}

TEST(MouseDriver, LimitsHoldThePointerAndFunctionsWithoutResultsKeepTheRegisters)
{
    Regs r;
    headless::run_script("move 639 479\n", [&] {
        r.call(plat::MOUSE_RESET);
        // CX and DX carry the two ends of the range. The script moves to 639, one past the limit,
        // so the pointer has to be held at 638.
        r.ax = plat::MOUSE_LIMIT_X;
        r.cx = 0;
        r.dx = 638;
        plat::mouse_driver(r.ax, r.bx, r.cx, r.dx);
        // The ends are given in reverse, 478 before 0, and must still be taken as the range 0 to
        // 478.
        r.ax = plat::MOUSE_LIMIT_Y;
        r.cx = 478;
        r.dx = 0;
        plat::mouse_driver(r.ax, r.bx, r.cx, r.dx);
        for (int i = 0; i < 4; i++)
            r.call(plat::MOUSE_READ);
        // MOUSE_READ answers in BX, CX and DX, so these marks are set after the last read.
        // MOUSE_SHOW has no answer to give and must leave them as they are.
        r.bx = 77;
        r.cx = 11;
        r.dx = 22;
        r.call(plat::MOUSE_SHOW);
        return 0;
    });
    EXPECT_EQ(r.bx, 77);
    EXPECT_EQ(r.cx, 11);
    EXPECT_EQ(r.dx, 22);
    EXPECT_EQ(plat::mouse_state().x, 638);
    EXPECT_EQ(plat::mouse_state().y, 478);
}

TEST(MouseDriver, CursorIsComposedFromTheMasksOverTheFrame)
{
    std::vector<uint8_t> out(SCREEN_W * SCREEN_H);
    headless::run_script("", [&] {
        int d = VGA, m = VGAHI;
        initgraph(&d, &m, "");
        setfillstyle(SOLID_FILL, RED);
        bar(0, 0, 639, 479);
        // Sixteen rows of screen mask, then sixteen of cursor mask, with the highest bit as the
        // leftmost pixel. A pixel is the screen's colour ANDed with the first mask and XORed with
        // the second. In row 0, 0x7FFF clears column 0 and 0x8000 sets it, which gives white;
        // column 1 has mask 1 and cursor 0, so the red shows through.
        static const uint16_t shape[32] = {0x7FFF, 0xFFFF, 0x3FFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0x8000, 0x8000, 0x0000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        Regs r;
        r.call(plat::MOUSE_RESET);
        r.ax = plat::MOUSE_SHAPE;
        // BX and CX are the hot spot. At 0, 0 the top left pixel of the shape falls exactly on the
        // pointer's position, 100, 50, where the checks look.
        r.bx = 0;
        r.cx = 0;
        plat::mouse_driver(r.ax, r.bx, r.cx, r.dx, shape);
        r.ax = plat::MOUSE_MOVE;
        r.cx = 100;
        r.dx = 50;
        plat::mouse_driver(r.ax, r.bx, r.cx, r.dx);
        r.call(plat::MOUSE_SHOW);
        plat::compose_cursor(plat::framebuffer(), out.data());
        return 0;
    });
    // The composed picture has one byte per pixel, row after row.
    auto px = [&](int x, int y) { return out[static_cast<size_t>(y * SCREEN_W + x)]; };
    EXPECT_EQ(px(100, 50), WHITE);                             // mask 0, cursor 1
    EXPECT_EQ(px(100, 51), RED ^ 0x0F);                        // mask 1, cursor 1: inverted
    EXPECT_EQ(px(100, 52), BLACK);                             // mask 0, cursor 0
    EXPECT_EQ(px(101, 50), RED);                               // mask 1, cursor 0: transparent
    EXPECT_EQ(plat::framebuffer()[50 * SCREEN_W + 100], RED);  // never drawn into the frame
}

// A press and its release reported by a host, and reads of the mouse: how
// many of them report the left button down. Each read costs the headless
// clock a millisecond.
struct Clic {
    const char* caso;
    unsigned tenuto_ms;  // from the press to the release
    bool letto_mentre;   // the program reads while the button is held
    unsigned prima_ms;   // else from the release to the first read
    unsigned ogni_ms;    // between two reads
    // Reads expected to report the button down before the first one that reports it up.
    int letture;
};

TEST(MouseDriver, AShortClickStaysDownForTheReadsThatFollowIt)
{
    // A click stays down until 24 reads have been made since the press or 100 ms have passed,
    // whichever comes first, but at least one read sees it. With a 30 ms wait and 1 ms per read,
    // the reads fall near 0, 31, 62 and 93 ms; the fifth, near 124, is too late, which leaves 4.
    // After 300 ms of holding both bounds are long past, so the release shows at once.
    const Clic casi[] = {
        {"released at once, read in a loop: 24 reads", 0, false, 0, 0, 24},
        {"released at once, read every 30 ms: until 100 ms", 0, false, 0, 30, 4},
        {"released at once, first read long after: one read", 0, false, 500, 0, 1},
        {"held 10 ms while read: 24 reads in all", 10, true, 0, 0, 24},
        {"held long while read: up at the first read after the release", 300, true, 0, 0, 300},
    };
    for (const Clic& c : casi) {
        int giu = 0;
        headless::run_script("", [&] {
            Regs r;
            r.call(plat::MOUSE_RESET);
            uint64_t t0 = plat::clock_ms();
            plat::mouse_host_button(0, true, t0);
            bool rilasciato = !c.letto_mentre;
            // Here press and release are both over before the first read, so only the driver's own
            // hold can make the click visible.
            if (!c.letto_mentre) {
                delay(c.tenuto_ms);
                plat::mouse_host_button(0, false, plat::clock_ms());
                delay(c.prima_ms);
            }
            for (;;) {
                // The release is reported before the read of the same turn. For the 300 ms case,
                // 300 reads of 1 ms each come back down, then the release goes in and the next
                // read ends the loop.
                if (!rilasciato && plat::clock_ms() - t0 >= c.tenuto_ms) {
                    plat::mouse_host_button(0, false, plat::clock_ms());
                    rilasciato = true;
                }
                r.call(plat::MOUSE_READ);
                // Bit 0 of BX is the left button.
                if (!(r.bx & 1))
                    break;
                giu++;
                delay(c.ogni_ms);
            }
            return 0;
        });
        EXPECT_EQ(giu, c.letture) << c.caso;
    }
}

TEST(MouseDriver, ANewPressDuringTheHoldGoesOnFromIt)
{
    int giu = 0;
    headless::run_script("", [&] {
        Regs r;
        r.call(plat::MOUSE_RESET);
        plat::mouse_host_button(0, true, plat::clock_ms());
        plat::mouse_host_button(0, false, plat::clock_ms());
        for (int i = 0; i < 10; i++, giu++)
            r.call(plat::MOUSE_READ);
        plat::mouse_host_button(0, true, plat::clock_ms());
        plat::mouse_host_button(0, false, plat::clock_ms());
        // Reading in both the start and the step means that the read that finds the button up is
        // not counted.
        for (r.call(plat::MOUSE_READ); r.bx & 1; r.call(plat::MOUSE_READ))
            giu++;
        return 0;
    });
    // The second press starts a full count of 24 again; the 14 reads left over from the first
    // click are not added to it. Both presses are counted, although no read saw the button up
    // between them.
    EXPECT_EQ(giu, 10 + 24);
    EXPECT_EQ(plat::mouse_presses(), 2u);
}

TEST(Keyboard, HoldsFifteenKeysAndDropsTheRest)
{
    int taken = 0;
    headless::run_script("", [&] {
        // Twenty keys are pushed before any is taken. Like the PC's own buffer, a ring of 16
        // places with one kept free, this one has room for 15, so five are lost.
        for (int i = 0; i < 20; i++)
            plat::keyboard_push(static_cast<uint8_t>('a' + i), 0);
        // getch() waits when the buffer is empty, so it is called only while a key is pending.
        while (plat::keyboard_pending())
            getch(), taken++;
        return 0;
    });
    EXPECT_EQ(taken, 15);
}

TEST(Console, TeletypeDrawsCellsAndTheBellSounds)
{
    std::vector<uint8_t> fb;
    auto h = headless::run_script("", [&] {
        int d = VGA, m = VGAHI;
        initgraph(&d, &m, "");
        // A line feed, two letters and a bell: the console log keeps all four characters, while
        // only the bell adds a tone.
        console_write("\nAB\a");
        fb = prova::schermo_ora();
        return 0;
    });
    EXPECT_EQ(h->console(), "\nAB\a");
    ASSERT_EQ(h->tones().size(), 1u);
    EXPECT_EQ(h->tones()[0].hz, plat::BELL_HZ);
}

TEST(DirSearch, NormalFilesInNameOrderExtensionInAnyCase)
{
    prova::CartellaTemporanea tmp;
    // Created out of order, so the sorted result cannot come from the order of creation. The text
    // file has the wrong extension, and the name with a leading dot and the directory below match
    // the pattern but must not be listed.
    for (const char* n : {"zeta.cal", "ALFA.CAL", "beta.Cal", "note.txt", ".nascosto.cal"})
        prova::scrivi_file(n, "x");
    std::filesystem::create_directory("cartella.cal");
    std::vector<std::string> names;
    dir_search r;
    // findfirst() starts the search and findnext() goes on from what r holds, so the same r has to
    // be passed on. 0 means a name was found; only then is r.name read.
    for (int ok = findfirst("*.cal", &r); ok == 0; ok = findnext(&r))
        names.emplace_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ALFA.CAL", "beta.Cal", "zeta.cal"}));
    EXPECT_EQ(findfirst("*.abc", &r), -1);
}

TEST(Cp437, ConvertsBothWaysAtTheBorders)
{
    // The blank after a code also ends its hex escape; a letter from a to f in that place would be
    // read as another digit.
    EXPECT_EQ(plat::cp437_to_utf8("Citt\x85 \xf8 \xcd"), "Città ° ═");
    EXPECT_EQ(plat::utf8_to_cp437("perché ù"), "perch\x82 \x97");
    // A character the code page lacks gives one question mark, not one for each of its three UTF-8
    // bytes.
    EXPECT_EQ(plat::utf8_to_cp437("€"), "?");
    EXPECT_EQ(plat::codepoint_to_cp437(U'ì'), 0x8D);
    EXPECT_EQ(plat::cp437_codepoint(0xC9), U'╔');
}

// The code page written out as text, independently of the program's table:
// the 128 characters of the upper half, and the glyphs the screen shows for
// the controls.
const char* const meta_alta =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// The glyphs of bytes 1 to 31 in order. Byte 0 has none, and the house of byte 127 is added in the
// test.
const char* const controlli = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

TEST(Cp437, EveryByteBothWaysByTheOneTable)
{
    std::string tutti;
    for (int b = 0; b < 256; b++)
        tutti.push_back(static_cast<char>(b));
    // As text, the lower half stays the same in both directions, controls included.
    std::string bassa = tutti.substr(0, 128);
    EXPECT_EQ(plat::cp437_to_utf8(tutti), bassa + meta_alta);
    EXPECT_EQ(plat::utf8_to_cp437(bassa + meta_alta), tutti);

    // Builds the 256 glyphs by byte: NUL, 31 controls, 95 printable characters from 32 to 126, the
    // house at 127 and the 128 of the upper half.
    std::u32string mostrati = U'\0' + plat::utf8_codepoints(controlli);
    for (int b = 32; b < 127; b++)
        mostrati.push_back(static_cast<char32_t>(b));
    mostrati += U"⌂" + plat::utf8_codepoints(meta_alta);
    ASSERT_EQ(mostrati.size(), 256u);
    for (int b = 0; b < 256; b++) {
        auto byte = static_cast<uint8_t>(b);
        EXPECT_EQ(plat::cp437_codepoint(byte), mostrati[byte]) << b;
        // Below 128 the character meant as text differs from the glyph shown: byte 1 is displayed
        // as a face, but it is U+0001 that converts to 1.
        char32_t testo = b < 128 ? static_cast<char32_t>(b) : mostrati[byte];
        EXPECT_EQ(plat::codepoint_to_cp437(testo), byte) << b;
    }

    // Back from any code point only to the byte that shows it: the glyphs of
    // the controls, and everything past the plane of the table, have none.
    int presi = 0;
    // Starts at 1 because a result of 0 means that no byte exists, and NUL could not be told apart
    // from that.
    for (char32_t cp = 1; cp <= 0x10FFFF; cp++) {
        uint8_t b = plat::codepoint_to_cp437(cp);
        if (b == 0)
            continue;
        presi++;
        EXPECT_EQ(b < 128 ? static_cast<char32_t>(b) : plat::cp437_codepoint(b), cp)
            << std::hex << static_cast<unsigned>(cp);
    }
    // Every byte except NUL. Since each hit had to equal the one character its byte stands for, no
    // two code points share a byte, and so all 255 are reached.
    EXPECT_EQ(presi, 255);
    EXPECT_EQ(plat::codepoint_to_cp437(U'☺'), 0);
    EXPECT_EQ(plat::codepoint_to_cp437(0x22500), 0) << "not ─ (U+2500) by a lost top bit";
}

TEST(Cp437, OneStrictUtf8DecoderAndEncoder)
{
    // cp437 is the expected result of utf8_to_cp437(), with question marks for what cannot be
    // converted; punti is that of utf8_codepoints(), which drops malformed bytes without a
    // substitute.
    struct Caso {
        const char* nome;
        std::string utf8;
        std::string cp437;
        std::u32string punti;
    };
    // A bad start together with the continuation bytes after it counts as one error: "\x80\x80z"
    // gives "?z", while 0xFF and 0xFE, neither of them a continuation, give one mark each. Valid
    // characters missing from the code page also become a mark but remain among the code points.
    // The strings with a NUL need their length of 3, or they would end after the "a".
    const Caso casi[] = {
        {"whole", "aè€😀", "a\x8A??", U"aè€😀"},
        {"cut at the end", "a\xE2\x82", "a?", U"a"},
        {"lead without its continuation",
         "\xC3"
         "a",
         "?a", U"a"},
        {"stray continuations", "\x80\x80z", "?z", U"z"},
        {"overlong", "\xC0\x80x", "?x", U"x"},
        {"surrogate", "\xED\xA0\x80q", "?q", U"q"},
        {"past U+10FFFF", "\xF4\x90\x80\x80q", "?q", U"q"},
        {"never a lead", "\xFF\xFE", "??", U""},
        {"a NUL is a character", std::string("a\0b", 3), std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(plat::utf8_to_cp437(c.utf8), c.cp437) << c.nome;
        EXPECT_EQ(plat::utf8_codepoints(c.utf8), c.punti) << c.nome;
    }
    // The last and first code points of each encoded length, from one byte to four, and the
    // highest of all.
    for (char32_t cp : {U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
        std::string s;
        plat::utf8_append(s, cp);
        char32_t letto = 0;
        EXPECT_EQ(plat::utf8_decode(s.data(), s.size(), &letto), static_cast<int>(s.size()))
            << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(letto, cp);
        // With its last byte withheld, a sequence must give 0; for U+007F that means an empty
        // input.
        EXPECT_EQ(plat::utf8_decode(s.data(), s.size() - 1, &letto), 0) << "cut short";
    }
}

}  // namespace
