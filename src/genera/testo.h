// Names from the command line and from a list of teams: UTF-8 outside, code
// page 437 inside, and only what the program's own name field would take.
#pragma once

#include <cstddef>
#include <cstdint>

// What became of a text.
constexpr int TESTO_OK = 0;
constexpr int TESTO_VUOTO = 1;
constexpr int TESTO_NON_UTF8 = 2;
constexpr int TESTO_CARATTERE = 3;  // a character code page 437 lacks, or one the field refuses
constexpr int TESTO_LUNGO = 4;

struct EsitoTesto {
    int codice;
    int caratteri;      // how many characters the text has (up to the first refused one)
    char carattere[8];  // TESTO_CARATTERE: that character, in UTF-8,
    char32_t punto;     // and its code point, for the ones that do not show
};

// A byte the field lets the user type: the printable characters of 32 to 126
// and the letters among 128 to 165 (the accented ones, æ, ñ and the like);
// never a control character, nor the currency signs of 155 to 158.
bool carattere_del_campo(uint8_t c);

// The UTF-8 text of `lunghezza` bytes as code page 437 in `cp437` (room for
// `massimo` characters and the NUL, the rest of it zeroed as a fresh field
// leaves it). On any refusal `cp437` holds nothing usable.
EsitoTesto in_cp437(const char* utf8, size_t lunghezza, int massimo, char* cp437);
