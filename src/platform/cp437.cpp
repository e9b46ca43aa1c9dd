/*
 * Text crosses here between code page 437 and UTF-8, one character at a time, with code points as
 * the middle step. Going out, a high byte is looked up in the table and encoded; coming in, the
 * decoder yields a code point whose byte is searched for in the table's upper half. The decoder
 * reports failure by length 0 and leaves it to its callers how far to skip. Apart from the
 * constant tables nothing is kept between calls.
 */
#include "platform/cp437.h"

namespace {

// Each byte's character as the screen shows it, the controls as their glyphs.
// clang-format off
const char32_t shown[256] = {
    /* 00 */ 0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    /* 08 */ 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    /* 10 */ 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    /* 18 */ 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    /* 20 */ 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    /* 28 */ 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    /* 30 */ 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    /* 38 */ 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    /* 40 */ 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    /* 48 */ 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    /* 50 */ 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    /* 58 */ 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    /* 60 */ 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    /* 68 */ 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    /* 70 */ 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    /* 78 */ 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    /* 80 */ 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    /* 88 */ 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    /* 90 */ 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    /* 98 */ 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    /* A0 */ 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    /* A8 */ 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    /* B0 */ 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    /* B8 */ 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    /* C0 */ 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    /* C8 */ 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    /* D0 */ 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    /* D8 */ 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    /* E0 */ 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    /* E8 */ 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    /* F0 */ 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    /* F8 */ 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// The first byte of a broken sequence, and the continuation bytes after it,
// are one character that is not there.
std::size_t broken_length(const char* s, std::size_t n)
{
    // Starting at 1 guarantees that the caller moves forward, even on a stray continuation byte.
    // For E2 82 41 the result is 2, so the 41 is then read as a letter of its own.
    std::size_t l = 1;
    while (l < n && (static_cast<unsigned char>(s[l]) & 0xC0) == 0x80)
        l++;
    return l;
}

}  // namespace

namespace plat {

std::string cp437_to_utf8(const std::string& cp437)
{
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        auto b = static_cast<uint8_t>(c);
        // Low bytes bypass the table, which holds glyphs for the controls: a line feed looked up
        // there would come out as U+25D9 and no longer end a line.
        if (b < 0x80)
            out.push_back(c);
        else
            utf8_append(out, shown[b]);
    }
    return out;
}

std::string utf8_to_cp437(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        int l = utf8_decode(utf8.data() + i, utf8.size() - i, &cp);
        if (l == 0) {
            out.push_back('?');
            i += broken_length(utf8.data() + i, utf8.size() - i);
            continue;
        }
        i += static_cast<std::size_t>(l);
        uint8_t b = codepoint_to_cp437(cp);
        // A 0 from the search means "no such byte" except for U+0000 itself, so the code point is
        // tested too; without that, a NUL in the text would turn into '?'.
        out.push_back(b != 0 || cp == 0 ? static_cast<char>(b) : '?');
    }
    return out;
}

char32_t cp437_codepoint(uint8_t byte) { return shown[byte]; }

uint8_t codepoint_to_cp437(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<uint8_t>(cp);
    // The search starts at 0x80 to keep the control glyphs out: U+00E9 is found at 0x82, while
    // U+263A, present only at 0x01, gives 0.
    for (int b = 0x80; b < 0x100; b++)
        if (shown[b] == cp)
            return static_cast<uint8_t>(b);
    return 0;
}

bool cp437_text_character(uint8_t b)
{
    // The gap ends at 0x9E, so 0x9F passes while 0x9B to 0x9E do not.
    return (b >= 32 && b <= 126) || (b >= 0x80 && b <= 0xA5 && (b < 0x9B || b > 0x9E));
}

int utf8_decode(const char* s, std::size_t n, char32_t* cp)
{
    if (n == 0)
        return 0;
    auto c = static_cast<unsigned char>(s[0]);
    // The lead byte's high bits give the length. A continuation byte in first place, or anything
    // from 0xF8 up, gives 0 and is refused below, as is a sequence cut short by the end of the
    // text.
    int l = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (l == 0 || static_cast<std::size_t>(l) > n)
        return 0;
    // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // A single byte must skip it, since 0x3F would turn 'A' (0x41) into 1.
    char32_t v = l == 1 ? c : c & (0x7F >> l);
    for (int i = 1; i < l; i++) {
        auto k = static_cast<unsigned char>(s[i]);
        if ((k & 0xC0) != 0x80)
            return 0;
        v = (v << 6) | (k & 0x3F);
    }
    // Smallest value that needs each length, indexed by length. C0 80 decodes to 0, below 0x80,
    // and is refused as overlong. The caller's code point is written only after these checks, so a
    // failure leaves it untouched.
    static const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < least[l] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *cp = v;
    return l;
}

// Takes the code point as given: keeping out surrogates and values past U+10FFFF is up to the
// caller. U+20A7 falls in the three-byte range and becomes E2 82 A7.
void utf8_append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string utf8_codepoints(const std::string& utf8)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        int l = utf8_decode(utf8.data() + i, utf8.size() - i, &cp);
        if (l == 0) {
            // Nothing stands in for a broken sequence, unlike in utf8_to_cp437. With E2 82 41 the
            // first two bytes fail one after the other and only the 'A' is kept.
            i++;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(l);
    }
    return out;
}

}  // namespace plat
