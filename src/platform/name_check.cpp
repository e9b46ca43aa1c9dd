/*
 * Decides whether typed text can serve as a single file name and puts the reason for a refusal
 * into words. The tests run in a fixed order and the first that fails fills the result, so a name
 * with several faults reports one. The tests on endings and devices come last and apply under
 * Windows' rule alone. The text function picks its sentence from the fault and quotes the sign or
 * device kept beside it.
 */
#include "platform/name_check.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace plat {

namespace {

// Windows takes the part before the first dot, less the spaces at its end,
// for the device; "COM0" and "LPT0" are names like any other. Code page
// 437's "²" (253) is a digit to it too.
bool device(const char* name, char which[8])
{
    std::size_t n = std::strcspn(name, ".");
    // Trimming follows the cut at the dot: "con .txt" is cut to "con ", trimmed to "con" and
    // matches CON.
    while (n > 0 && name[n - 1] == ' ')
        n--;
    std::string up;
    for (std::size_t i = 0; i < n; i++)
        up.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(name[i]))));
    bool found = up == "CON" || up == "PRN" || up == "AUX" || up == "NUL" || up == "CONIN$" || up == "CONOUT$";
    if (!found && n == 4 && (up.compare(0, 3, "COM") == 0 || up.compare(0, 3, "LPT") == 0)) {
        unsigned char d = static_cast<unsigned char>(up[3]);
        found = (d >= '1' && d <= '9') || d == 0xFD;
    }
    // The longest match, CONOUT$, has seven characters and with its terminator fills the eight
    // bytes.
    if (found)
        std::snprintf(which, 8, "%.*s", static_cast<int>(n), name);
    return found;
}

bool control(unsigned char c, bool windows) { return windows ? c < 0x20 : c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

NameCheck check_name(const char* name, bool windows)
{
    NameCheck r;
    if (!name || !*name) {
        r.fault = NameFault::Empty;
        return r;
    }
    const char* separators = windows ? "/\\" : "/";
    if (const char* s = std::strpbrk(name, separators)) {
        r.fault = NameFault::Separator;
        r.sign = *s;
        return r;
    }
    if (name[0] == '.') {
        r.fault = NameFault::Hidden;
        r.sign = '.';
        return r;
    }
    for (const char* p = name; *p; p++) {
        // Unsigned, or a byte above 127 would be negative where char is signed and pass for a
        // control character under Windows' rule.
        if (control(static_cast<unsigned char>(*p), windows)) {
            r.fault = NameFault::Control;
            r.sign = *p;
            return r;
        }
        // The loop stops before the terminator, which strchr would otherwise find at the end of
        // the list.
        if (windows && std::strchr("<>:\"|?*", *p)) {
            r.fault = NameFault::Character;
            r.sign = *p;
            return r;
        }
    }
    if (!windows)
        return r;
    char last = name[std::strlen(name) - 1];
    if (last == '.' || last == ' ') {
        r.fault = NameFault::Ending;
        r.sign = last;
    } else if (device(name, r.device)) {
        r.fault = NameFault::Device;
    }
    return r;
}

void name_fault_text(const NameCheck& c, char* text, std::size_t size)
{
    switch (c.fault) {
    case NameFault::None: std::snprintf(text, size, "%s", ""); return;
    case NameFault::Empty: std::snprintf(text, size, "%s", "Nessun nome"); return;
    case NameFault::Separator:
    case NameFault::Character: std::snprintf(text, size, "\"%c\" nel nome non ammesso", c.sign); return;
    case NameFault::Hidden: std::snprintf(text, size, "%s", "\".\" iniziale non ammesso"); return;
    case NameFault::Control: std::snprintf(text, size, "%s", "Carattere di controllo nel nome"); return;
    case NameFault::Ending:
        std::snprintf(text, size, "%s", c.sign == '.' ? "\".\" finale non ammesso" : "Spazio finale non ammesso");
        return;
    case NameFault::Device: std::snprintf(text, size, "\"%s\" \x8A un nome del sistema", c.device); return;
    }
}

}  // namespace plat
