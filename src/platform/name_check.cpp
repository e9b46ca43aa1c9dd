#include "platform/name_check.h"

#include <cctype>
#include <cstring>

namespace plat {

namespace {

// Windows takes the part before the first dot, less the spaces at its end,
// for the device; "COM0" and "LPT0" are names like any other. Code page
// 437's "²" (253) is a digit to it too.
bool device(const char* name, std::string* which)
{
    std::size_t n = std::strcspn(name, ".");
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
    if (found)
        which->assign(name, n);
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
        if (control(static_cast<unsigned char>(*p), windows)) {
            r.fault = NameFault::Control;
            r.sign = *p;
            return r;
        }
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
    } else if (device(name, &r.name)) {
        r.fault = NameFault::Device;
    }
    return r;
}

std::string name_fault_text(const NameCheck& c)
{
    switch (c.fault) {
    case NameFault::None: return {};
    case NameFault::Empty: return "Nessun nome";
    case NameFault::Separator:
    case NameFault::Character: return std::string("\"") + c.sign + "\" nel nome non ammesso";
    case NameFault::Hidden: return "\".\" iniziale non ammesso";
    case NameFault::Control: return "Carattere di controllo nel nome";
    case NameFault::Ending: return c.sign == '.' ? "\".\" finale non ammesso" : "Spazio finale non ammesso";
    case NameFault::Device: return "\"" + c.name + "\" \x8A un nome del sistema";
    }
    return {};
}

}  // namespace plat
