// The keyboard as the PC's BIOS keeps it: a buffer of 15 keystrokes, each an
// ASCII byte and a scan code. An extended key (ASCII 0) reaches getch as two
// reads: 0, then its scan code.
//
// Hosts report only what happened at the keyboard (platform/host_calls.h);
// what a key means to the program comes from one table here, so every host
// gives the program the same codes.
#pragma once

#include <cstdint>

int kbhit();
int getch();

// Ctrl-Break (and the Ctrl-C that the console sees) call this handler; a
// non-zero answer lets the program go on. Without a handler nothing stops either.
void ctrlbrk(int (*handler)());

namespace plat {

constexpr int KEYBOARD_BUFFER = 15;

// Scan codes of the extended keys as the program reads them.
// clang-format off
enum scan_codes {
    SC_F1 = 59, SC_F10 = 68, SC_F11 = 133, SC_F12 = 134,
    SC_HOME = 71, SC_UP = 72, SC_PGUP = 73, SC_LEFT = 75, SC_RIGHT = 77,
    SC_END = 79, SC_DOWN = 80, SC_PGDN = 81, SC_INS = 82, SC_DEL = 83,
};
// clang-format on

void keyboard_reset();

// A text field waits for typed text (wanted) or no longer does. A machine
// whose keyboard is drawn on its screen, a phone's, shows it only while one
// does; fields may be opened within one another: the host hears only of the
// first one opened and the last one closed.
void text_entry(bool wanted);

// A text field's time of waiting for typed text, for the extent of a scope.
class TextEntry {
public:
    TextEntry() { text_entry(true); }
    ~TextEntry() { text_entry(false); }
    TextEntry(const TextEntry&) = delete;
    TextEntry& operator=(const TextEntry&) = delete;
};

}  // namespace plat
