// The keyboard as the PC's BIOS keeps it: a buffer of 15 keystrokes, each an
// ASCII byte and a scan code. An extended key (ASCII 0) reaches getch as two
// reads: 0, then its scan code.
//
// Hosts report only what happened at the keyboard: a key pressed, by the PC
// scan code of its place and the modifiers held, or a character typed, as the
// desktop's keyboard layout made it. What a key means to the program comes
// from one table here, so every host gives the program the same codes.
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

// Keys by their place on the PC keyboard (scan code set 1), for the keys that
// type no character. The letters, digits and signs are found with key_for().
// clang-format off
enum keys {
    KEY_ESC = 0x01, KEY_BACKSPACE = 0x0E, KEY_TAB = 0x0F, KEY_ENTER = 0x1C, KEY_SPACE = 0x39,
    KEY_F1 = 0x3B, KEY_F10 = 0x44, KEY_F11 = 0x57, KEY_F12 = 0x58,
    KEY_BREAK = 0x46,  // Scroll Lock; with Ctrl, or Pause with Ctrl, the Break
    KEY_HOME = 0x47, KEY_UP = 0x48, KEY_PGUP = 0x49, KEY_LEFT = 0x4B, KEY_RIGHT = 0x4D,
    KEY_END = 0x4F, KEY_DOWN = 0x50, KEY_PGDN = 0x51, KEY_INS = 0x52, KEY_DEL = 0x53,
};
// clang-format on

constexpr unsigned MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4;

// A key went down (a held key repeating goes down again). A key whose column
// is a character puts nothing: its character comes as text, in the layout of
// the desktop's keyboard. Returns the keystrokes put into the buffer.
int keyboard_key(uint8_t key, unsigned modifiers);
// A character typed. One that code page 437 has no byte for was never
// typeable on the PC and is dropped, and so are control characters, which
// come as keys. Returns the keystrokes put into the buffer.
int keyboard_text(char32_t codepoint);
// The key that types an ASCII character on the PC's own keyboard (a letter in
// either case, a digit, a sign), or 0.
uint8_t key_for(char c);

// A keystroke straight into the buffer; a full buffer drops it, as the PC does.
bool keyboard_push(uint8_t ascii, uint8_t scan);
int keyboard_pending();
void keyboard_reset();

}  // namespace plat
