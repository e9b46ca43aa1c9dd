/*
 * Converts between UTF-8 and UTF-16 with one loop per direction, whose exact flag decides whether
 * a bad sequence stops the conversion or becomes U+FFFD.
 */
#include "platform/utf16.h"

#include "platform/cp437.h"

namespace plat {

namespace {

// One loop for both faces: the lenient one puts U+FFFD where the exact one
// gives up.
bool encode(const std::string& utf8, std::wstring* out, bool exact)
{
    out->clear();
    out->reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0xFFFD;
        int n = utf8_decode(utf8.data() + i, utf8.size() - i, &cp);
        if (n <= 0) {
            if (exact)
                return false;
            // One byte is skipped, so the loop always advances and can pick up at the next valid
            // sequence.
            cp = 0xFFFD;
            n = 1;
        }
        i += static_cast<std::size_t>(n);
        if (cp > 0xFFFF) {
            // U+1F600 leaves 0xF600: the top bits 0x3D give 0xD83D, the low ten 0x200 give 0xDE00.
            cp -= 0x10000;
            out->push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out->push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out->push_back(static_cast<wchar_t>(cp));
        }
    }
    return true;
}

bool decode(const std::wstring& utf16, std::string* out, bool exact)
{
    out->clear();
    out->reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); i++) {
        // Where wchar_t has 32 bits, only the low 16 are taken as the unit.
        char32_t c = static_cast<char32_t>(utf16[i]) & 0xFFFF;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size() && (utf16[i + 1] & 0xFC00) == 0xDC00) {
            c = 0x10000 + ((c - 0xD800) << 10) + ((static_cast<char32_t>(utf16[i + 1]) & 0x3FF));
            i++;
        } else if (c >= 0xD800 && c < 0xE000) {
            // On failure out keeps what was converted before the bad unit, so callers must go by
            // the result.
            if (exact)
                return false;
            c = 0xFFFD;
        }
        utf8_append(*out, c);
    }
    return true;
}

}  // namespace

std::wstring to_utf16(const std::string& utf8)
{
    std::wstring out;
    encode(utf8, &out, false);
    return out;
}

std::string from_utf16(const std::wstring& utf16)
{
    std::string out;
    decode(utf16, &out, false);
    return out;
}

bool to_utf16_exact(const std::string& utf8, std::wstring* out) { return encode(utf8, out, true); }

bool from_utf16_exact(const std::wstring& utf16, std::string* out) { return decode(utf16, out, true); }

}  // namespace plat
