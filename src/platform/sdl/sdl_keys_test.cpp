// The window's keys as the program reads them. It lives beside the host, the
// only place where SDL may be named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/sdl/sdl_keys.h"

namespace {

// Counts the calls of the handler below. It is global because ctrlbrk takes a plain function,
// which can't carry a fixture member.
int rotture = 0;
// Returns 1 because, by the Borland convention for ctrlbrk handlers, 0 would end the program and
// with it the test run.
int conta_rottura()
{
    rotture++;
    return 1;
}

// Keyboard buffer, break handler and SDL modifier state are all global, so they are set anew
// before each test to keep one test's leftovers out of the next.
class TastiFinestra : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::keyboard_reset();
        ctrlbrk(conta_rottura);
        rotture = 0;
        // text_typed asks SDL for the modifiers held; a Ctrl left over from an earlier test would
        // make it drop its text.
        SDL_SetModState(KMOD_NONE);
    }
};

// Hands key_down an event built by hand, with no window or event queue. The event starts zeroed,
// so repeat is 0 and the press counts as a first one. The modifiers travel in the event itself;
// SDL's own modifier state stays as it was.
sdl::KeyAction premi(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_KeyboardEvent k{};
    k.type = SDL_KEYDOWN;
    k.state = SDL_PRESSED;
    k.keysym.scancode = sc;
    k.keysym.sym = sym;
    k.keysym.mod = mod;
    return sdl::key_down(k);
}

// What getch gives, until the buffer is empty.
std::vector<int> letti()
{
    // An extended key takes two reads, 0 and then its code, so F1 comes out as {0, 59}. Reading to
    // the end also leaves the buffer empty for the next check.
    std::vector<int> out;
    while (plat::keyboard_pending())
        out.push_back(getch());
    return out;
}

using V = std::vector<int>;

// One press and the reads it must give. An empty attesi means that the key alone puts nothing in
// the buffer.
struct Caso {
    const char* nome;
    SDL_Scancode sc;
    SDL_Keycode sym;
    Uint16 mod;
    V attesi;
};

TEST_F(TastiFinestra, KeysBecomeThePcCodes)
{
    // Function keys count up from a base for each modifier: F10 is 59 + 9 = 68, Ctrl+F2 is 94 + 1
    // = 95, Alt+F3 is 104 + 2 = 106. Ctrl with a letter gives its place in the alphabet, Alt with
    // a letter gives 0 and the scan code. Keypad Enter is matched before pc_key looks at Num Lock,
    // so it works with the lock on.
    const Caso casi[] = {
        {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, {0, 59}},
        {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, {0, 68}},
        {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, {0, 133}},
        {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, {0, 134}},
        {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, {0, 84}},
        {"Ctrl+F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_RCTRL, {0, 95}},
        {"Alt+F3", SDL_SCANCODE_F3, SDLK_F3, KMOD_LALT, {0, 106}},
        {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, {0, 71}},
        {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, {0, 72}},
        {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, {0, 73}},
        {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, {0, 75}},
        {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, {0, 77}},
        {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, {0, 79}},
        {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, {0, 80}},
        {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, {0, 81}},
        {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, {0, 82}},
        {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, {0, 83}},
        {"keypad 7 without Num Lock", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, {0, 71}},
        {"keypad . without Num Lock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, {0, 83}},
        {"keypad 7 with Num Lock (its text comes apart)", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, {}},
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, {13}},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, {13}},
        {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, {8}},
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, {9}},
        {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT, {0, 15}},
        {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, {27}},
        {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, {1}},
        {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, {26}},
        {"Alt+X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, {0, 45}},
        {"Alt+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, {0, 16}},
        {"a plain letter (its text comes apart)", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, {}},
        {"AltGr+Q (its text comes apart)", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, {}},
        {"AltGr reported as a mode key", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_MODE, {}},
    };
    for (const Caso& c : casi) {
        // Codes left by a failed row would otherwise be read as part of the next one.
        plat::keyboard_reset();
        EXPECT_EQ(premi(c.sc, c.sym, c.mod), sdl::KeyAction::None) << c.nome;
        EXPECT_EQ(letti(), c.attesi) << c.nome;
    }
}

// The counter runs on through the test: 1 after Ctrl+C, 2 after Ctrl+Pause, still 2 after Pause
// alone, which sends the same key code but without the Ctrl modifier.
TEST_F(TastiFinestra, CtrlCIsKeyThreeAndABreakCtrlBreakOnlyABreak)
{
    premi(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(letti(), V{3});
    EXPECT_EQ(rotture, 1);
    premi(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL);
    EXPECT_EQ(letti(), V{});
    EXPECT_EQ(rotture, 2);
    // Pause alone is nothing for the program.
    premi(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
    EXPECT_EQ(letti(), V{});
    EXPECT_EQ(rotture, 2);
}

// key_down returns before it reports the key, hence the empty buffer. Here the right Alt counts
// too, though elsewhere it is AltGr and makes no Alt keys.
TEST_F(TastiFinestra, AltEnterSwitchesFullScreenAndTypesNothing)
{
    EXPECT_EQ(premi(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), sdl::KeyAction::ToggleFullScreen);
    EXPECT_EQ(premi(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT), sdl::KeyAction::ToggleFullScreen);
    EXPECT_EQ(letti(), V{});
}

TEST_F(TastiFinestra, TextArrivesAsCodePage437)
{
    sdl::text_typed("è");
    sdl::text_typed("àéìòù°");
    sdl::text_typed("Az 1");
    EXPECT_EQ(letti(), (V{0x8A, 0x85, 0x82, 0x8D, 0x95, 0x97, 0xF8, 'A', 'z', ' ', '1'}));
}

TEST_F(TastiFinestra, TextTheCodePageCannotShowIsDropped)
{
    // The literal is split before the c because a hex escape takes in every hex digit that
    // follows, and c is one.
    sdl::text_typed("a€b\xF0\x9F\x98\x80" "c");
    EXPECT_EQ(letti(), (V{'a', 'b', 'c'}));
    sdl::text_typed("\xC3");  // a sequence cut short
    EXPECT_EQ(letti(), V{});
}

// The modifiers are set through SDL because text_typed receives only the text. With the right Alt
// down, ctrl_held is false even if Ctrl is down, and so the [ gets through.
TEST_F(TastiFinestra, TextWithCtrlOrAltHeldIsIgnoredButAltGrTypes)
{
    SDL_SetModState(KMOD_LCTRL);
    sdl::text_typed("c");
    SDL_SetModState(KMOD_LALT);
    sdl::text_typed("x");
    EXPECT_EQ(letti(), V{});
    SDL_SetModState(KMOD_RALT);
    sdl::text_typed("@");
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_MODE));
    sdl::text_typed("#");
    // Some systems report AltGr as Ctrl and Alt together.
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LCTRL | KMOD_RALT));
    sdl::text_typed("[");
    EXPECT_EQ(letti(), (V{'@', '#', '['}));
}

}  // namespace
