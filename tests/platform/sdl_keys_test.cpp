// The window's keys as the program reads them, beside the script's keys of
// the headless host: one keyboard for both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/host_calls.h"
#include "platform/keyboard.h"
#include "platform/sdl/sdl_keys.h"
#include "support/tasti.h"

namespace {

using prova::conta_rottura;
using prova::dal_copione;
using prova::letti;
using prova::rotture;

class TastiFinestra : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::keyboard_reset();
        ctrlbrk(conta_rottura);
        rotture = 0;
        SDL_SetModState(KMOD_NONE);
    }
};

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

using V = std::vector<int>;

// One key as a person gives it, through both hosts: the script's name as
// the headless host reports it, and the window's SDL events (a key down, then
// the text SDL makes of it, if any) as the SDL host reports them. Both reach
// the same keyboard BIOS and must leave the same codes in the buffer.
struct Sdl {
    SDL_Scancode sc;
    SDL_Keycode sym;
    Uint16 mod;
    const char* testo;  // the text event after the key, or none
};

struct Caso {
    const char* nome;  // as a script names it
    Sdl sdl;
    V attesi;
    int rotture = 0;  // calls of the Break handler
};

V dalla_finestra(const Sdl& e)
{
    plat::keyboard_reset();
    ctrlbrk(conta_rottura);
    premi(e.sc, e.sym, e.mod);
    if (e.testo) {
        SDL_SetModState(static_cast<SDL_Keymod>(e.mod));
        sdl::text_typed(e.testo);
        SDL_SetModState(KMOD_NONE);
    }
    return letti();
}

TEST_F(TastiFinestra, BothHostsGiveTheSameCodesForTheSameKeys)
{
    constexpr Uint16 NO = KMOD_NONE;
    const Caso casi[] = {
        {"F1", {SDL_SCANCODE_F1, SDLK_F1, NO, nullptr}, {0, 59}},
        {"F10", {SDL_SCANCODE_F10, SDLK_F10, NO, nullptr}, {0, 68}},
        {"Shift-F1", {SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, nullptr}, {0, 84}},
        {"Ctrl-F2", {SDL_SCANCODE_F2, SDLK_F2, KMOD_RCTRL, nullptr}, {0, 95}},
        {"Alt-F3", {SDL_SCANCODE_F3, SDLK_F3, KMOD_LALT, nullptr}, {0, 106}},
        {"Home", {SDL_SCANCODE_HOME, SDLK_HOME, NO, nullptr}, {0, 71}},
        {"Home", {SDL_SCANCODE_KP_7, SDLK_KP_7, NO, nullptr}, {0, 71}},  // the keypad without Num Lock
        {"Up", {SDL_SCANCODE_UP, SDLK_UP, NO, nullptr}, {0, 72}},
        {"PgUp", {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, NO, nullptr}, {0, 73}},
        {"Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, NO, nullptr}, {0, 75}},
        {"Left", {SDL_SCANCODE_KP_4, SDLK_KP_4, NO, nullptr}, {0, 75}},
        {"Right", {SDL_SCANCODE_RIGHT, SDLK_RIGHT, NO, nullptr}, {0, 77}},
        {"End", {SDL_SCANCODE_END, SDLK_END, NO, nullptr}, {0, 79}},
        {"Down", {SDL_SCANCODE_DOWN, SDLK_DOWN, NO, nullptr}, {0, 80}},
        {"PgDn", {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, NO, nullptr}, {0, 81}},
        {"Ins", {SDL_SCANCODE_INSERT, SDLK_INSERT, NO, nullptr}, {0, 82}},
        {"Del", {SDL_SCANCODE_DELETE, SDLK_DELETE, NO, nullptr}, {0, 83}},
        {"Del", {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, NO, nullptr}, {0, 83}},
        {"Shift-Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT, nullptr}, {0, 75}},
        {"Ctrl-Left", {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, nullptr}, {0, 115}},
        {"Alt-Del", {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_LALT, nullptr}, {0, 163}},
        {"Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN, NO, nullptr}, {13}},
        {"Enter", {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, nullptr}, {13}},
        {"Ctrl-Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, nullptr}, {10}},
        {"Backspace", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, NO, nullptr}, {8}},
        {"Tab", {SDL_SCANCODE_TAB, SDLK_TAB, NO, nullptr}, {9}},
        {"Shift-Tab", {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT, nullptr}, {0, 15}},
        {"Esc", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, NO, nullptr}, {27}},
        {"Ctrl-A", {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, nullptr}, {1}},
        {"Ctrl-Z", {SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, nullptr}, {26}},
        {"Ctrl-C", {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, nullptr}, {3}, 1},
        {"Ctrl-Break", {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL, nullptr}, {}, 1},
        {"Ctrl-Break", {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_LCTRL, nullptr}, {}, 1},
        {"Break", {SDL_SCANCODE_PAUSE, SDLK_PAUSE, NO, nullptr}, {}},
        {"Alt-X", {SDL_SCANCODE_X, SDLK_x, KMOD_LALT, nullptr}, {0, 45}},
        {"Alt-Q", {SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, nullptr}, {0, 16}},
        {"Alt-1", {SDL_SCANCODE_1, SDLK_1, KMOD_LALT, nullptr}, {0, 120}},
        {"Ctrl-Alt-X", {SDL_SCANCODE_X, SDLK_x, KMOD_LCTRL | KMOD_LALT, nullptr}, {0, 45}},
        // Characters come as the layout makes them; their keys put nothing.
        {"a", {SDL_SCANCODE_A, SDLK_a, NO, "a"}, {'a'}},
        {"A", {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A"}, {'A'}},
        {"Space", {SDL_SCANCODE_SPACE, SDLK_SPACE, NO, " "}, {' '}},
        {"7", {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, "7"}, {'7'}},
        {"è", {SDL_SCANCODE_LEFTBRACKET, 0xE8, NO, "è"}, {0x8A}},  // the Italian keyboard's own keys
        {"ì", {SDL_SCANCODE_EQUALS, 0xEC, NO, "ì"}, {0x8D}},
        {"ò", {SDL_SCANCODE_SEMICOLON, 0xF2, NO, "ò"}, {0x95}},
        {"ù", {SDL_SCANCODE_BACKSLASH, 0xF9, NO, "ù"}, {0x97}},
        {"@", {SDL_SCANCODE_SEMICOLON, 0xF2, KMOD_RALT, "@"}, {'@'}},  // AltGr+ò
        {"#", {SDL_SCANCODE_APOSTROPHE, 0xE0, KMOD_MODE, "#"}, {'#'}},
        {"[", {SDL_SCANCODE_LEFTBRACKET, 0xE8, KMOD_LCTRL | KMOD_RALT, "["}, {'['}},  // AltGr as Ctrl and Alt
        {"°", {SDL_SCANCODE_APOSTROPHE, 0xE0, KMOD_LSHIFT, "°"}, {0xF8}},
    };
    for (const Caso& c : casi) {
        rotture = 0;
        EXPECT_EQ(dal_copione(c.nome), c.attesi) << c.nome << " from the script";
        int dal_copione_rotture = rotture;
        rotture = 0;
        EXPECT_EQ(dalla_finestra(c.sdl), c.attesi) << c.nome << " from the window";
        EXPECT_EQ(dal_copione_rotture, c.rotture) << c.nome << " from the script";
        EXPECT_EQ(rotture, c.rotture) << c.nome << " from the window";
    }
}

// Alt+Enter and F11 switch full screen, F12 takes a picture: the window's
// keys, none of which the program ever reads.
TEST_F(TastiFinestra, TheWindowsOwnKeysTypeNothing)
{
    EXPECT_EQ(premi(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), sdl::KeyAction::ToggleFullScreen);
    EXPECT_EQ(premi(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT), sdl::KeyAction::ToggleFullScreen);
    EXPECT_EQ(premi(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE), sdl::KeyAction::ToggleFullScreen);
    EXPECT_EQ(premi(SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE), sdl::KeyAction::Screenshot);
    EXPECT_EQ(premi(SDL_SCANCODE_F12, SDLK_F12, KMOD_RSHIFT), sdl::KeyAction::Screenshot);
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
    sdl::text_typed(
        "a€b\xF0\x9F\x98\x80"
        "c");
    EXPECT_EQ(letti(), (V{'a', 'b', 'c'}));
    sdl::text_typed("\xC3");  // a sequence cut short
    EXPECT_EQ(letti(), V{});
}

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
