/*
 * Turns UTF-8 into code page 437 one character at a time, each going through decodifica, then the
 * code page, then carattere_del_campo. The first bad byte sequence or refused character ends the
 * walk, while excess length is judged only after it. So broken UTF-8 is reported even past
 * massimo, but an unacceptable character there is not.
 */
#include "genera/testo.h"

#include <cstring>

#include "platform/cp437.h"

namespace {

// One character of strict UTF-8: no overlong forms, no surrogates, nothing
// past U+10FFFF. Its length in bytes, or 0 when the bytes are not UTF-8.
int decodifica(const unsigned char* s, size_t resto, char32_t* cp)
{
    unsigned char c = s[0];
    int lung = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (lung == 0 || static_cast<size_t>(lung) > resto)
        return 0;
    // The lead byte keeps the bits below its length mark: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t v = lung == 1 ? c : c & (0x7F >> lung);
    for (int i = 1; i < lung; i++) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        v = (v << 6) | (s[i] & 0x3F);
    }
    // The smallest value each length may carry, so C0 80, which decodes to 0, is refused as
    // overlong.
    static const char32_t minimo[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < minimo[lung] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *cp = v;
    return lung;
}

}  // namespace

bool carattere_del_campo(uint8_t c) { return plat::cp437_text_character(c); }

EsitoTesto in_cp437(const char* utf8, size_t lunghezza, int massimo, char* cp437)
{
    EsitoTesto e{TESTO_OK, 0, "", 0};
    std::memset(cp437, 0, static_cast<size_t>(massimo) + 1);
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    size_t i = 0;
    while (i < lunghezza) {
        char32_t cp = 0;
        int l = decodifica(s + i, lunghezza - i, &cp);
        if (l == 0) {
            e.codice = TESTO_NON_UTF8;
            return e;
        }
        i += static_cast<size_t>(l);
        // Past the limit the text is refused for its length: only counted.
        if (e.caratteri++ >= massimo)
            continue;
        // A code point without a place comes back as 0, which the field test below refuses like a
        // control character.
        uint8_t b = cp < 0x80 ? static_cast<uint8_t>(cp) : plat::codepoint_to_cp437(cp);
        if (!carattere_del_campo(b)) {
            e.caratteri--;
            e.codice = TESTO_CARATTERE;
            std::memcpy(e.carattere, s + i - l, static_cast<size_t>(l));
            e.carattere[l] = '\0';
            e.punto = cp;
            return e;
        }
        cp437[e.caratteri - 1] = static_cast<char>(b);
    }
    if (e.caratteri == 0)
        e.codice = TESTO_VUOTO;
    else if (e.caratteri > massimo)
        e.codice = TESTO_LUNGO;
    return e;
}
