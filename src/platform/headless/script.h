// Scripts for the headless host: one input event per line, run in order, each
// when the program next waits for input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// What a person does at the keyboard, as the window reports it to the
// platform: a character typed, or a key pressed with its modifiers.
struct Keystroke {
    bool text = false;
    char32_t codepoint = 0;  // the character, when text
    uint8_t key = 0;         // the PC scan code of the key's place, otherwise
    unsigned modifiers = 0;  // plat::MOD_SHIFT, MOD_CTRL, MOD_ALT
};

// Reports a keystroke to the platform's keyboard, as the window does; returns
// the keystrokes it put into the buffer.
int press(const Keystroke& k);

struct ScriptEvent {
    enum Kind { Key, Ahead, Burst, Click, Press, Release, Move, Wait, Shot, Printer, Close, Hold } kind;
    Keystroke key;
    std::vector<Keystroke> keys;  // a burst's, one every ms
    int x = 0, y = 0;
    int status = 0;    // printer status byte
    unsigned ms = 0;   // wait: virtual time; hold: real time
    std::string name;  // shot name
    std::string line;  // the script line, for traces and messages
    int line_no = 0;
};

// Parses a key name: one character (UTF-8, one that code page 437 has), or
// Enter, Esc, Backspace, Tab, Space, Left, Right, Up, Down, Home, End, PgUp,
// PgDn, Ins, Del, F1-F12, Break, each of them after any of Ctrl-, Alt- and
// Shift-; Ctrl- and Alt- also go before a letter, a digit or a sign
// (Ctrl-C, Alt-X, Ctrl-Break).
bool parse_key(const std::string& name, Keystroke& out);

// The printer status byte for ready, offline or nopaper; -1 for another word.
int printer_status_named(const std::string& word);

// Parses a whole script. On a bad line, returns false and says why.
bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace headless
