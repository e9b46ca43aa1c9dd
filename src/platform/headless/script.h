// Scripts for the headless host: one input event per line, run in order, each
// when the program next waits for input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

struct Keystroke {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    bool ctrl_break = false;  // Ctrl-Break puts nothing into the buffer
    bool ctrl_c = false;      // Ctrl-C is key 3 and also reaches the handler
};

struct ScriptEvent {
    enum Kind { Key, Ahead, Click, Press, Release, Move, Wait, Shot, Printer } kind;
    Keystroke key;
    int x = 0, y = 0;
    int status = 0;    // printer status byte
    unsigned ms = 0;
    std::string name;  // shot name
    std::string line;  // the script line, for traces and messages
    int line_no = 0;
};

// Parses a key name: one character (UTF-8, taken as its code page 437 byte),
// Enter, Esc, Backspace, Tab, Space, Left, Right, Up, Down, Home, End, PgUp,
// PgDn, Ins, Del, F1-F12, Ctrl-A .. Ctrl-Z, Ctrl-Break, Alt-A .. Alt-Z.
bool parse_key(const std::string& name, Keystroke& out);

// The printer status byte for ready, offline or nopaper; -1 for another word.
int printer_status_named(const std::string& word);

// Parses a whole script. On a bad line, returns false and says why.
bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace headless
