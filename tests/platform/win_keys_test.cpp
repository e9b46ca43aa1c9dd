// The Windows window's keys as the program reads them, beside the script's
// keys of the headless host: one keyboard for both. The modifiers are those
// Windows holds with each key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/host_calls.h"
#include "platform/keyboard.h"
#include "platform/win/win_api.h"
#include "platform/win/win_keys.h"
#include "support/tasti.h"

namespace {

using prova::conta_rottura;
using prova::dal_copione;
using prova::letti;
using prova::rotture;

using V = std::vector<int>;

// The keys held, by Windows' names for them.
win::Held tieni(std::initializer_list<int> tasti)
{
    win::Held h;
    for (int vk : tasti) {
        h.shift = h.shift || vk == VK_LSHIFT || vk == VK_RSHIFT;
        h.ctrl = h.ctrl || vk == VK_LCONTROL || vk == VK_RCONTROL;
        h.left_alt = h.left_alt || vk == VK_LMENU;
        h.right_alt = h.right_alt || vk == VK_RMENU;
    }
    return h;
}

struct Tasto {
    unsigned vk, scan;
    bool esteso;
    std::initializer_list<int> tenuti;
    const wchar_t* testo;  // what WM_CHAR brings after the key, or none
};

struct Caso {
    const char* nome;  // as a script names it
    Tasto tasto;
    V attesi;
    int rotture = 0;
};

V dalla_finestra(const Tasto& t)
{
    plat::keyboard_reset();
    ctrlbrk(conta_rottura);
    win::Held h = tieni(t.tenuti);
    win::key_typed(t.vk, t.scan, t.esteso, h);
    wchar_t alta = 0;
    for (const wchar_t* c = t.testo; c && *c; c++)
        win::text_typed(*c, alta, h);
    return letti();
}

TEST(TastiWindows, BothHostsGiveTheSameCodesForTheSameKeys)
{
    const Caso casi[] = {
        {"F1", {VK_F1, 0x3B, false, {}, nullptr}, {0, 59}},
        {"F10", {VK_F10, 0x44, false, {}, nullptr}, {0, 68}},
        {"Shift-F1", {VK_F1, 0x3B, false, {VK_LSHIFT}, nullptr}, {0, 84}},
        {"Ctrl-F2", {VK_F2, 0x3C, false, {VK_RCONTROL}, nullptr}, {0, 95}},
        {"Alt-F3", {VK_F3, 0x3D, false, {VK_LMENU}, nullptr}, {0, 106}},
        {"Home", {VK_HOME, 0x47, true, {}, nullptr}, {0, 71}},
        {"Home", {VK_HOME, 0x47, false, {}, nullptr}, {0, 71}},  // the keypad without Num Lock
        {"Left", {VK_LEFT, 0x4B, true, {}, nullptr}, {0, 75}},
        {"Del", {VK_DELETE, 0x53, false, {}, nullptr}, {0, 83}},
        {"PgDn", {VK_NEXT, 0x51, true, {}, nullptr}, {0, 81}},
        {"Ctrl-Left", {VK_LEFT, 0x4B, true, {VK_LCONTROL}, nullptr}, {0, 115}},
        {"Alt-Del", {VK_DELETE, 0x53, true, {VK_LMENU}, nullptr}, {0, 163}},
        {"Enter", {VK_RETURN, 0x1C, false, {}, L"\r"}, {13}},
        {"Enter", {VK_RETURN, 0x1C, true, {}, L"\r"}, {13}},  // the keypad's
        {"Ctrl-Enter", {VK_RETURN, 0x1C, false, {VK_LCONTROL}, L"\n"}, {10}},
        {"Backspace", {VK_BACK, 0x0E, false, {}, L"\b"}, {8}},
        {"Shift-Tab", {VK_TAB, 0x0F, false, {VK_LSHIFT}, nullptr}, {0, 15}},
        {"Esc", {VK_ESCAPE, 0x01, false, {}, L"\x1B"}, {27}},
        {"Ctrl-A", {'A', 0x1E, false, {VK_LCONTROL}, L"\x01"}, {1}},
        {"Ctrl-C", {'C', 0x2E, false, {VK_LCONTROL}, L"\x03"}, {3}, 1},
        {"Ctrl-Break", {VK_CANCEL, 0x46, true, {VK_RCONTROL}, nullptr}, {}, 1},
        {"Break", {VK_PAUSE, 0x45, false, {}, nullptr}, {}},
        {"Alt-X", {'X', 0x2D, false, {VK_LMENU}, nullptr}, {0, 45}},
        // A French keyboard has A where the PC has Q: Alt with it is Alt+A.
        {"Alt-A", {'A', 0x10, false, {VK_LMENU}, nullptr}, {0, 30}},
        {"Alt-1", {'1', 0x02, false, {VK_LMENU}, nullptr}, {0, 120}},
        // Characters come as the layout makes them; their keys put nothing.
        {"a", {'A', 0x1E, false, {}, L"a"}, {'a'}},
        {"A", {'A', 0x1E, false, {VK_LSHIFT}, L"A"}, {'A'}},
        {"Space", {VK_SPACE, 0x39, false, {}, L" "}, {' '}},
        {"7", {VK_NUMPAD7, 0x47, false, {}, L"7"}, {'7'}},  // the keypad with Num Lock
        {"ì", {VK_OEM_6, 0x0D, false, {}, L"ì"}, {0x8D}},   // the Italian keyboard's own keys
        {"ù", {VK_OEM_2, 0x2B, false, {}, L"ù"}, {0x97}},
        {"@", {VK_OEM_3, 0x27, false, {VK_LCONTROL, VK_RMENU}, L"@"}, {'@'}},  // AltGr as Windows reports it
        {"°", {VK_OEM_7, 0x28, false, {VK_LSHIFT}, L"°"}, {0xF8}},
    };
    for (const Caso& c : casi) {
        rotture = 0;
        EXPECT_EQ(dal_copione(c.nome), c.attesi) << c.nome << " from the script";
        rotture = 0;
        EXPECT_EQ(dalla_finestra(c.tasto), c.attesi) << c.nome << " from the window";
        EXPECT_EQ(rotture, c.rotture) << c.nome << " from the window";
    }
}

// Keys the PC keyboard has not, or that only hold others down.
TEST(TastiWindows, KeysThePcLacksPutNothing)
{
    const Tasto nulla[] = {
        {VK_LWIN, 0x5B, true, {}, nullptr},     {VK_APPS, 0x5D, true, {}, nullptr},
        {VK_CONTROL, 0x1D, true, {}, nullptr},  {VK_MENU, 0x38, true, {}, nullptr},
        {VK_SHIFT, 0x2A, false, {}, nullptr},   {VK_NUMLOCK, 0x45, true, {}, nullptr},
        {VK_CAPITAL, 0x3A, false, {}, nullptr}, {VK_VOLUME_UP, 0x30, true, {}, nullptr},
    };
    for (const Tasto& t : nulla)
        EXPECT_EQ(dalla_finestra(t), V{}) << "vk " << t.vk;
}

// Beyond 16 bits a character comes in two halves; one the code page lacks
// is dropped, and so is a second half without its first.
TEST(TastiWindows, TextInHalvesAndTextTheCodePageCannotShow)
{
    plat::keyboard_reset();
    wchar_t alta = 0;
    for (wchar_t u : std::wstring(L"a\xD83D\xDE00"
                                  L"b\xDE00"
                                  L"c\x20AC"
                                  L"è"))
        win::text_typed(u, alta, {});
    EXPECT_EQ(letti(), (V{'a', 'b', 'c', 0x8A}));
    win::text_typed(L'x', alta, tieni({VK_LMENU}));
    win::text_typed(L'y', alta, tieni({VK_RCONTROL}));
    EXPECT_EQ(letti(), V{});
}

}  // namespace
