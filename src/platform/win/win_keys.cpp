#include "platform/win/win_keys.h"

#include "platform/win/win_api.h"

#include "platform/host_calls.h"

namespace win {

namespace {

bool down(int vk) { return GetKeyState(vk) < 0; }
bool ctrl_held(const Held& h) { return h.ctrl && !h.right_alt; }

}  // namespace

Held held_now() { return {down(VK_SHIFT), down(VK_CONTROL), down(VK_LMENU), down(VK_RMENU)}; }

unsigned modifiers(const Held& h)
{
    return (h.shift ? plat::MOD_SHIFT : 0u) | (ctrl_held(h) ? plat::MOD_CTRL : 0u) | (h.left_alt ? plat::MOD_ALT : 0u);
}

void key_typed(unsigned vk, unsigned scan, bool extended, const Held& held)
{
    if (uint8_t k = pc_key(vk, scan, extended))
        plat::keyboard_key(k, modifiers(held));
}

void text_typed(wchar_t unit, wchar_t& high, const Held& held)
{
    if (unit >= 0xD800 && unit < 0xDC00) {
        high = unit;
        return;
    }
    char32_t cp = unit;
    if (unit >= 0xDC00 && unit < 0xE000) {
        if (!high)
            return;
        cp = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(unit) - 0xDC00);
    }
    high = 0;
    // Ctrl and Alt with a key make characters too, which the keys bring.
    if (ctrl_held(held) || held.left_alt)
        return;
    plat::keyboard_text(cp);
}

uint8_t pc_key(unsigned vk, unsigned scan, bool extended)
{
    using namespace plat;
    // The letters by what the layout prints on them, so that Ctrl and Alt
    // with a letter mean that letter; every other key by its place.
    if (vk >= 'A' && vk <= 'Z')
        return key_for(static_cast<char>('a' + (vk - 'A')));
    switch (vk) {
    // The PC keyboard sends Ctrl+Pause as Ctrl and Scroll Lock: the Break.
    case VK_PAUSE:
    case VK_CANCEL:
    case VK_SCROLL: return KEY_BREAK;
    case VK_NUMLOCK:
    case VK_CAPITAL:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU: return 0;
    default: break;
    }
    if (extended) {
        if (scan == 0x1C)
            return KEY_ENTER;  // the keypad's
        if (scan == 0x35)
            return key_for('/');  // the keypad's
        if (scan >= KEY_HOME && scan <= KEY_DEL)
            return static_cast<uint8_t>(scan);  // the cursor block
        return 0;                               // the Windows keys, the menu key
    }
    // The keypad: with Num Lock its digits and its point come as text;
    // without, it is the cursor block.
    if (scan >= KEY_HOME && scan <= KEY_DEL && scan != 0x4A && scan != 0x4E)
        return (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) || vk == VK_DECIMAL ? 0 : static_cast<uint8_t>(scan);
    if (scan == 0 || scan > KEY_F12)
        return 0;
    return static_cast<uint8_t>(scan);
}

}  // namespace win
