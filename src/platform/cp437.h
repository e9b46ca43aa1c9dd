// Code page 437 is the text of the program and of its files; these convert at
// the borders (keyboard text input, printer jobs, traces and test checks).
#pragma once

#include <cstdint>
#include <string>

namespace plat {

std::string cp437_to_utf8(const std::string& cp437);
// Characters with no code page 437 byte become '?'.
std::string utf8_to_cp437(const std::string& utf8);
// The code point of one code page 437 byte as the screen shows it.
char32_t cp437_codepoint(uint8_t byte);
// The byte for a code point, or 0 when code page 437 has none.
uint8_t codepoint_to_cp437(char32_t cp);
// Whether a text takes the byte as a character typed: printable ASCII, and
// the letters of 128 to 165 (the accented ones, æ, ñ, ƒ), which Italian names
// carry; never a control character nor the currency signs of 155 to 158.
bool cp437_text_character(uint8_t byte);
// The code points of a UTF-8 text; a broken sequence is skipped a byte at a time.
std::u32string utf8_codepoints(const std::string& utf8);

}  // namespace plat
