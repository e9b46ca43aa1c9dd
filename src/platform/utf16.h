// Windows speaks UTF-16 at every system call, the program UTF-8 (names on
// the disk) inside: these convert at the call, with the platform's own
// decoder, so that no code page of the system decides what a name means.
#pragma once

#include <string>

namespace plat {

// UTF-16 units whatever the size of wchar_t, so that it reads alike on
// every system; a broken UTF-8 sequence becomes U+FFFD, a byte at a time.
std::wstring to_utf16(const std::string& utf8);
// A lone surrogate becomes U+FFFD.
std::string from_utf16(const std::wstring& utf16);

// The same conversions for a name that must mean exactly what it says (a
// path at a file call): false, and nothing guessed, at the first sequence
// that is not a character.
bool to_utf16_exact(const std::string& utf8, std::wstring* out);
bool from_utf16_exact(const std::wstring& utf16, std::string* out);

}  // namespace plat
