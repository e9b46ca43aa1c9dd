// Code page 437 is the text of the program and of its files; these convert at
// the borders (keyboard text input, file names, printer jobs, exports, traces
// and test checks). One fixed table and one UTF-8 decoder and encoder, the
// same on every system: no system library decides what a byte means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// Bytes below 128 are ASCII, controls included (a print job keeps its line
// ends and form feeds); the rest are the characters the screen shows.
std::string cp437_to_utf8(const std::string& cp437);
// Characters with no code page 437 byte become '?', and so does each broken
// UTF-8 sequence (its first byte and the continuation bytes after it).
std::string utf8_to_cp437(const std::string& utf8);
// The code point of one code page 437 byte as the screen shows it: the
// controls 1 to 31 and 127 as their glyphs (☺ … ▼, ⌂).
char32_t cp437_codepoint(uint8_t byte);
// The byte for a code point, or 0 when code page 437 has none. The glyphs of
// the controls are not taken back: ☺ has no byte, U+0001 is byte 1.
uint8_t codepoint_to_cp437(char32_t cp);
// Whether a text takes the byte as a character typed: printable ASCII, and
// the letters of 128 to 165 (the accented ones, æ, ñ, ƒ), which Italian names
// carry; never a control character nor the currency signs of 155 to 158.
bool cp437_text_character(uint8_t byte);

// One character of strict UTF-8 at `s` (no overlong forms, no surrogates,
// nothing past U+10FFFF): its length in bytes, 1 to 4, or 0 when the `n`
// bytes there do not begin with one.
int utf8_decode(const char* s, std::size_t n, char32_t* cp);
// The UTF-8 bytes of one code point at the end of `out`.
void utf8_append(std::string& out, char32_t cp);
// The code points of a UTF-8 text; a broken sequence is skipped a byte at a time.
std::u32string utf8_codepoints(const std::string& utf8);

}  // namespace plat
