// Whether the system can take a name as the name of one file of the current
// folder, and nothing else: the championships, the archives and the
// published folders are named by what the user types, and a name that the
// system reads as a path, a stream or a device would write somewhere the
// user never sees, or to a device. One rule for the program and for both
// commands.
#pragma once

#include <cstddef>

namespace plat {

enum class NameFault {
    None,
    Empty,
    Separator,  // "/", and on Windows "\": a path
    Hidden,     // a leading ".": never listed (and "." and ".." are folders)
    Character,  // a character Windows keeps for itself: < > : " | ? * (":" opens a stream)
    Control,    // a control character: tab and line ends everywhere, on Windows all below 32
    Ending,     // a final "." or space, which Windows drops from a name
    Device,     // CON, PRN, AUX, NUL, COM1-9, LPT1-9: Windows' devices, with any extension
};

struct NameCheck {
    NameFault fault = NameFault::None;
    char sign = 0;     // the separator, the character or the ending found
    char device[8]{};  // the device, as the name spells it
};

#ifdef _WIN32
constexpr bool WINDOWS_NAMES = true;
#else
constexpr bool WINDOWS_NAMES = false;
#endif

// The name is the program's (code page 437) or UTF-8: every sign the rule
// looks for is ASCII, the same byte in both. windows: Windows' rule, which
// this system's is by default; a name that must go to every system (a
// published folder) asks for it everywhere.
NameCheck check_name(const char* name, bool windows = WINDOWS_NAMES);

// Why, in code page 437, short enough for the line under a name's field
// (31 characters): "\":\" nel nome non ammesso", "\"CON\" \x8A un nome del
// sistema" ...; empty for None. Into text, of size bytes.
void name_fault_text(const NameCheck& check, char* text, std::size_t size);

}  // namespace plat
