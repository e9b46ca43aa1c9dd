/*
 * Converts between code page 437, UTF-8 and code points, leaning on iconv for most of the mapping.
 * Both string conversions go through convert, which borrows an open descriptor of the calling
 * thread; the single-character lookups wrap one character as a string and take the same road.
 * Bytes below 32 and 0x7F skip iconv, so that they give screen glyphs and not control codes.
 * utf8_codepoints stands apart and decodes by hand.
 */
#include "platform/cp437.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The glyphs the screen shows for the bytes that iconv takes as control codes.
const char32_t low_glyphs[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Opening a conversion reads iconv's tables each time; every text the
// program draws can be converted, so each direction is opened once per thread.
struct Descriptor {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    Descriptor(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Descriptor()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
};

// Only the target is looked at, as there are just two directions. A thread's first call opens
// both, and they close when the thread ends.
iconv_t descriptor(const char* to)
{
    thread_local Descriptor to_utf8("UTF-8", "CP437"), to_cp437("CP437", "UTF-8");
    return std::strcmp(to, "UTF-8") == 0 ? to_utf8.cd : to_cp437.cd;
}

std::string convert(const char* to, const char* from, const std::string& in, char replacement)
{
    iconv_t cd = descriptor(to);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return in;
    // Whatever the last conversion left half done is forgotten.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buf[256];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, static_cast<size_t>(dst - buf));
        // E2BIG only means that buf is full: what it held is already in out, and the loop goes on
        // from src.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // A character the other side has no place for: skip one input unit.
            out.push_back(replacement);
            if (errno == EILSEQ || errno == EINVAL) {
                size_t skip = 1;
                // Skips a UTF-8 lead byte with its continuation bytes, so one unmappable character
                // gives one replacement and not two or three.
                if (std::strcmp(from, "UTF-8") == 0)
                    while (skip < left && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80)
                        skip++;
                src += skip;
                left -= std::min(skip, left);
            }
        }
    }
    return out;
}

// Expects the text of a single character and does not check it: é comes as C3 A9, giving 3 << 6 |
// 0x29, which is 0xE9.
char32_t decode_utf8(const std::string& s)
{
    char32_t cp = 0;
    int extra = 0;
    for (unsigned char c : s) {
        if (extra == 0) {
            if (c < 0x80)
                return c;
            extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            cp = c & (0x3F >> extra);
        } else {
            cp = (cp << 6) | (c & 0x3F);
            extra--;
        }
    }
    return cp;
}

std::string encode_utf8(char32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return s;
}

}  // namespace

namespace plat {

std::string cp437_to_utf8(const std::string& cp437) { return convert("UTF-8", "CP437", cp437, '?'); }

std::string utf8_to_cp437(const std::string& utf8) { return convert("CP437", "UTF-8", utf8, '?'); }

char32_t cp437_codepoint(uint8_t byte)
{
    if (byte < 32)
        return low_glyphs[byte];
    if (byte == 0x7F)
        return 0x2302;
    return decode_utf8(cp437_to_utf8(std::string(1, static_cast<char>(byte))));
}

uint8_t codepoint_to_cp437(char32_t cp)
{
    std::string b = utf8_to_cp437(encode_utf8(cp));
    // A '?' in the answer is the replacement mark unless '?' was asked for. The result 0 stands
    // for no place in the code page.
    if (b.size() != 1 || (b[0] == '?' && cp != '?'))
        return 0;
    return static_cast<uint8_t>(b[0]);
}

// carattere_del_campo rests on this test, so widening it widens the names taken; 0, the mark for
// no place, must stay outside.
bool cp437_text_character(uint8_t b)
{
    return (b >= 32 && b <= 126) || (b >= 0x80 && b <= 0xA5 && (b < 0x9B || b > 0x9E));
}

// Drops what it cannot decode, puts nothing in its place, and stops at the first NUL.
std::u32string utf8_codepoints(const std::string& utf8)
{
    std::u32string out;
    auto s = reinterpret_cast<const unsigned char*>(utf8.c_str());
    while (*s) {
        unsigned char c = *s++;
        int extra = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : c >= 0x80 ? -1 : 0;
        if (extra < 0)
            continue;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool whole = true;
        for (int i = 0; i < extra && whole; i++) {
            // A byte that fails is not consumed and is read next as a start: C3 41 loses C3 but
            // keeps A. The closing NUL fails too, so the loop cannot run past the end.
            whole = (*s & 0xC0) == 0x80;
            if (whole)
                cp = (cp << 6) | (*s++ & 0x3F);
        }
        if (whole)
            out.push_back(cp);
    }
    return out;
}

}  // namespace plat
