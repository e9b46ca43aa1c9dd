// The page's keys as the program reads them, beside the script's keys of the
// headless host: one keyboard for both. A key comes by its KeyboardEvent.code
// with the modifiers the page saw, and its character, if it types one, as
// the text the page's field received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host_calls.h"
#include "platform/keyboard.h"
#include "platform/web/web_host.h"
#include "support/tasti.h"

namespace {

using prova::dal_copione;
using prova::letti;
using prova::rotture;

using V = std::vector<int>;

struct Caso {
    const char* nome;  // as a script names it
    const char* code;
    unsigned mods;
    const char32_t* testo;  // what the field received after the key, or none
    V attesi;
    int rotture = 0;
};

V dalla_pagina(const Caso& c)
{
    prova::tastiera_vuota();
    if (uint8_t k = web::pc_key(c.code))
        plat::keyboard_key(k, c.mods);
    for (const char32_t* t = c.testo; t && *t; t++)
        plat::keyboard_text(*t);
    return letti();
}

constexpr unsigned S = plat::MOD_SHIFT, C = plat::MOD_CTRL, A = plat::MOD_ALT;

TEST(TastiPagina, BothHostsGiveTheSameCodesForTheSameKeys)
{
    const Caso casi[] = {
        {"F1", "F1", 0, nullptr, {0, 59}},
        {"F10", "F10", 0, nullptr, {0, 68}},
        {"F11", "F11", 0, nullptr, {0, 133}},
        {"F12", "F12", 0, nullptr, {0, 134}},
        {"Shift-F1", "F1", S, nullptr, {0, 84}},
        {"Ctrl-F2", "F2", C, nullptr, {0, 95}},
        {"Alt-F3", "F3", A, nullptr, {0, 106}},
        {"Home", "Home", 0, nullptr, {0, 71}},
        {"Left", "ArrowLeft", 0, nullptr, {0, 75}},
        {"Up", "ArrowUp", 0, nullptr, {0, 72}},
        {"Del", "Delete", 0, nullptr, {0, 83}},
        {"PgDn", "PageDown", 0, nullptr, {0, 81}},
        {"Ctrl-Left", "ArrowLeft", C, nullptr, {0, 115}},
        {"Alt-Del", "Delete", A, nullptr, {0, 163}},
        {"Enter", "Enter", 0, nullptr, {13}},
        {"Enter", "NumpadEnter", 0, nullptr, {13}},
        {"Ctrl-Enter", "Enter", C, nullptr, {10}},
        {"Backspace", "Backspace", 0, nullptr, {8}},
        {"Tab", "Tab", 0, nullptr, {9}},
        {"Shift-Tab", "Tab", S, nullptr, {0, 15}},
        {"Esc", "Escape", 0, nullptr, {27}},
        {"Ctrl-A", "KeyA", C, nullptr, {1}},
        {"Ctrl-C", "KeyC", C, nullptr, {3}, 1},
        {"Ctrl-Break", "Pause", C, nullptr, {}, 1},
        {"Alt-X", "KeyX", A, nullptr, {0, 45}},
        {"Alt-1", "Digit1", A, nullptr, {0, 120}},
        // Characters come as the layout makes them; their keys put nothing.
        {"a", "KeyA", 0, U"a", {'a'}},
        {"A", "KeyA", S, U"A", {'A'}},
        {"Space", "Space", 0, U" ", {' '}},
        {"7", "Numpad7", 0, U"7", {'7'}},  // the keypad with Num Lock
        {"-", "NumpadSubtract", 0, U"-", {'-'}},
        // The Italian keyboard's own keys, AltGr's signs, a dead key's letter
        // (the dead key itself puts nothing, the field composes).
        {"ì", "Equal", 0, U"ì", {0x8D}},
        {"ù", "Backslash", 0, U"ù", {0x97}},
        {"à", "Quote", 0, U"à", {0x85}},
        {"@", "Semicolon", 0, U"@", {'@'}},
        {"#", "Quote", 0, U"#", {'#'}},
        {"[", "BracketLeft", 0, U"[", {'['}},
        {"°", "Quote", S, U"°", {0xF8}},
        {"é", "BracketLeft", S, U"é", {0x82}},
        {"è", "BracketLeft", 0, U"è", {0x8A}},
    };
    for (const Caso& c : casi) {
        rotture = 0;
        V atteso = dal_copione(c.nome);
        EXPECT_EQ(rotture, c.rotture) << c.nome << " from the script";
        EXPECT_EQ(atteso, c.attesi) << c.nome << " from the script";
        rotture = 0;
        EXPECT_EQ(dalla_pagina(c), c.attesi) << c.nome << " (" << c.code << ") from the page";
        EXPECT_EQ(rotture, c.rotture) << c.nome << " from the page";
    }
}

// Every letter and digit by its place, whatever the layout prints on it.
TEST(TastiPagina, LettersAndDigitsAreThePcKeysOfTheirPlace)
{
    for (char l = 'A'; l <= 'Z'; l++)
        EXPECT_EQ(web::pc_key((std::string("Key") + l).c_str()), plat::key_for(static_cast<char>(l - 'A' + 'a'))) << l;
    for (char d = '0'; d <= '9'; d++)
        EXPECT_EQ(web::pc_key((std::string("Digit") + d).c_str()), plat::key_for(d)) << d;
    EXPECT_NE(web::pc_key("KeyQ"), 0);
}

// Keys the PC keyboard has not, names the page never gives, and keys that
// only hold others down.
TEST(TastiPagina, KeysThePcLacksPutNothing)
{
    for (const char* code :
         {"", "Key", "KeyAB", "Keya", "Digit", "Digit10", "MetaLeft", "OSLeft", "ContextMenu", "ControlLeft",
          "AltRight", "ShiftLeft", "CapsLock", "NumLock", "AudioVolumeUp", "Lang1", "IntlRo", "F13", "Unidentified"})
        EXPECT_EQ(web::pc_key(code), 0) << code;
}

}  // namespace
