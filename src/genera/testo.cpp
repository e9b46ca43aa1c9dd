/*
 * Converts and checks a name in one pass, stopping at the first malformed or refused character,
 * while an overlong text is read on so its full length is counted.
 */
#include "genera/testo.h"

#include <cstring>

#include "platform/cp437.h"

bool carattere_del_campo(uint8_t c) { return plat::cp437_text_character(c); }

EsitoTesto in_cp437(const char* utf8, size_t lunghezza, int massimo, char* cp437)
{
    EsitoTesto e{TESTO_OK, 0, "", 0};
    // The byte beyond massimo keeps a full-length name terminated.
    std::memset(cp437, 0, static_cast<size_t>(massimo) + 1);
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    size_t i = 0;
    while (i < lunghezza) {
        char32_t cp = 0;
        int l = plat::utf8_decode(utf8 + i, lunghezza - i, &cp);
        // Malformed bytes past the limit still give TESTO_NON_UTF8, not TESTO_LUNGO.
        if (l == 0) {
            e.codice = TESTO_NON_UTF8;
            return e;
        }
        i += static_cast<size_t>(l);
        // Past the limit the text is refused for its length: only counted.
        if (e.caratteri++ >= massimo)
            continue;
        uint8_t b = plat::codepoint_to_cp437(cp);
        if (!carattere_del_campo(b)) {
            // Already counted above, so a refused third character leaves caratteri at 2.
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
