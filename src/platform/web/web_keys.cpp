#include <cstring>

#include "platform/host_calls.h"
#include "platform/web/web_host.h"

namespace web {

namespace {

struct Place {
    const char* code;
    uint8_t key;
};

// The keys that type no character, and the signs, by their place: the
// page names a key by where it is on a US keyboard, whatever the layout
// prints on it, as the PC's scan codes do.
// clang-format off
constexpr Place places[] = {
    {"Escape", plat::KEY_ESC}, {"Backspace", plat::KEY_BACKSPACE}, {"Tab", plat::KEY_TAB},
    {"Enter", plat::KEY_ENTER}, {"NumpadEnter", plat::KEY_ENTER}, {"Space", plat::KEY_SPACE},
    {"F1", 0x3B}, {"F2", 0x3C}, {"F3", 0x3D}, {"F4", 0x3E}, {"F5", 0x3F}, {"F6", 0x40},
    {"F7", 0x41}, {"F8", 0x42}, {"F9", 0x43}, {"F10", 0x44}, {"F11", plat::KEY_F11}, {"F12", plat::KEY_F12},
    {"Pause", plat::KEY_BREAK}, {"ScrollLock", plat::KEY_BREAK},
    {"Home", plat::KEY_HOME}, {"ArrowUp", plat::KEY_UP}, {"PageUp", plat::KEY_PGUP},
    {"ArrowLeft", plat::KEY_LEFT}, {"ArrowRight", plat::KEY_RIGHT}, {"End", plat::KEY_END},
    {"ArrowDown", plat::KEY_DOWN}, {"PageDown", plat::KEY_PGDN}, {"Insert", plat::KEY_INS},
    {"Delete", plat::KEY_DEL},
    {"Minus", 0x0C}, {"Equal", 0x0D}, {"BracketLeft", 0x1A}, {"BracketRight", 0x1B},
    {"Semicolon", 0x27}, {"Quote", 0x28}, {"Backquote", 0x29}, {"Backslash", 0x2B},
    {"Comma", 0x33}, {"Period", 0x34}, {"Slash", 0x35}, {"IntlBackslash", 0x56},
    {"NumpadMultiply", 0x37}, {"NumpadSubtract", 0x4A}, {"NumpadAdd", 0x4E}, {"NumpadDivide", 0x35},
};
// clang-format on

}  // namespace

uint8_t pc_key(const char* code)
{
    // Letters and digits by what they are: the PC's own key for them.
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0')
        return plat::key_for(static_cast<char>(code[3] - 'A' + 'a'));
    if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == '\0')
        return plat::key_for(code[5]);
    for (const Place& p : places)
        if (std::strcmp(p.code, code) == 0)
            return p.key;
    return 0;
}

}  // namespace web
