// The keyboard as the PC's BIOS keeps it: a buffer of 15 keystrokes, each an
// ASCII byte and a scan code. An extended key (ASCII 0) reaches getch as two
// reads: 0, then its scan code.
#pragma once

#include <cstdint>

int kbhit();
int getch();

// Ctrl-Break (and the Ctrl-C that the console sees) call this handler; a
// non-zero answer lets the program go on. Without a handler nothing stops either.
void ctrlbrk(int (*handler)());

namespace plat {

constexpr int KEYBOARD_BUFFER = 15;

// Scan codes of the extended keys the program knows.
enum scan_codes {
    SC_F1 = 59, SC_F10 = 68, SC_F11 = 133, SC_F12 = 134,
    SC_HOME = 71, SC_UP = 72, SC_PGUP = 73, SC_LEFT = 75, SC_RIGHT = 77,
    SC_END = 79, SC_DOWN = 80, SC_PGDN = 81, SC_INS = 82, SC_DEL = 83,
};

// Hosts put keystrokes into the buffer; a full buffer drops the key, as the PC does.
bool keyboard_push(uint8_t ascii, uint8_t scan);
// Puts an extended key (ASCII 0 and its scan code).
bool keyboard_push_extended(uint8_t scan);
// The scan code the PC gives an Alt+letter combination, or 0.
uint8_t alt_scan_code(char letter);
int keyboard_pending();
void keyboard_reset();
// A host saw Ctrl-Break: the registered handler runs.
void keyboard_ctrl_break();

}  // namespace plat
