#include "platform/sdl/sdl_keys.h"

#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace sdl {

namespace {

// The right Alt is AltGr on the keyboards this program is typed on (it makes
// @ # [ ] on an Italian one), so only the left Alt makes Alt+letter keys.
bool altgr(Uint16 mod) { return (mod & (KMOD_RALT | KMOD_MODE)) != 0; }
bool ctrl_held(Uint16 mod) { return (mod & KMOD_CTRL) && !altgr(mod); }
bool alt_held(Uint16 mod) { return (mod & KMOD_LALT) != 0; }

// The PC's scan code of an extended key, or 0.
uint8_t extended_scan(SDL_Scancode sc, Uint16 mod)
{
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
        int n = sc - SDL_SCANCODE_F1;
        // Shift, Ctrl and Alt move the function keys to their own codes, as on the PC.
        if (mod & KMOD_LALT)
            return static_cast<uint8_t>(104 + n);
        if (mod & KMOD_CTRL)
            return static_cast<uint8_t>(94 + n);
        if (mod & KMOD_SHIFT)
            return static_cast<uint8_t>(84 + n);
        return static_cast<uint8_t>(plat::SC_F1 + n);
    }
    bool numlock = (mod & KMOD_NUM) != 0;
    switch (sc) {
    case SDL_SCANCODE_F11: return plat::SC_F11;
    case SDL_SCANCODE_F12: return plat::SC_F12;
    case SDL_SCANCODE_HOME: return plat::SC_HOME;
    case SDL_SCANCODE_UP: return plat::SC_UP;
    case SDL_SCANCODE_PAGEUP: return plat::SC_PGUP;
    case SDL_SCANCODE_LEFT: return plat::SC_LEFT;
    case SDL_SCANCODE_RIGHT: return plat::SC_RIGHT;
    case SDL_SCANCODE_END: return plat::SC_END;
    case SDL_SCANCODE_DOWN: return plat::SC_DOWN;
    case SDL_SCANCODE_PAGEDOWN: return plat::SC_PGDN;
    case SDL_SCANCODE_INSERT: return plat::SC_INS;
    case SDL_SCANCODE_DELETE: return plat::SC_DEL;
    default: break;
    }
    // Without Num Lock the keypad is the cursor block; with it, its digits
    // arrive as text.
    if (numlock)
        return 0;
    switch (sc) {
    case SDL_SCANCODE_KP_7: return plat::SC_HOME;
    case SDL_SCANCODE_KP_8: return plat::SC_UP;
    case SDL_SCANCODE_KP_9: return plat::SC_PGUP;
    case SDL_SCANCODE_KP_4: return plat::SC_LEFT;
    case SDL_SCANCODE_KP_6: return plat::SC_RIGHT;
    case SDL_SCANCODE_KP_1: return plat::SC_END;
    case SDL_SCANCODE_KP_2: return plat::SC_DOWN;
    case SDL_SCANCODE_KP_3: return plat::SC_PGDN;
    case SDL_SCANCODE_KP_0: return plat::SC_INS;
    case SDL_SCANCODE_KP_PERIOD: return plat::SC_DEL;
    default: return 0;
    }
}

// Decodes one UTF-8 sequence; a broken one is skipped a byte at a time.
char32_t next_codepoint(const unsigned char*& s)
{
    unsigned char c = *s++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && extra == 0)
        return 0;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int i = 0; i < extra; i++) {
        if ((*s & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (*s++ & 0x3F);
    }
    return cp;
}

}  // namespace

KeyAction key_down(const SDL_KeyboardEvent& key)
{
    SDL_Scancode sc = key.keysym.scancode;
    SDL_Keycode sym = key.keysym.sym;
    Uint16 mod = key.keysym.mod;

    if ((mod & KMOD_ALT) && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))
        return key.repeat ? KeyAction::None : KeyAction::ToggleFullScreen;
    // Ctrl+Pause is the PC's Break.
    if (sc == SDL_SCANCODE_PAUSE && (mod & KMOD_CTRL)) {
        plat::keyboard_ctrl_break();
        return KeyAction::None;
    }
    if (uint8_t scan = extended_scan(sc, mod)) {
        plat::keyboard_push_extended(scan);
        return KeyAction::None;
    }
    switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: plat::keyboard_push(13, 28); return KeyAction::None;
    case SDL_SCANCODE_BACKSPACE: plat::keyboard_push(8, 14); return KeyAction::None;
    case SDL_SCANCODE_ESCAPE: plat::keyboard_push(27, 1); return KeyAction::None;
    case SDL_SCANCODE_TAB:
        if (mod & KMOD_SHIFT)
            plat::keyboard_push_extended(15);
        else
            plat::keyboard_push(9, 15);
        return KeyAction::None;
    default: break;
    }
    // Letters with Ctrl or Alt come as key events only: their text events are ignored.
    if (sym >= 'a' && sym <= 'z') {
        char letter = static_cast<char>(sym);
        uint8_t scan = plat::alt_scan_code(letter);
        if (ctrl_held(mod)) {
            plat::keyboard_push(static_cast<uint8_t>(letter - 'a' + 1), scan);
            // The console's Ctrl-C is the Break too; the program still gets its key 3.
            if (letter == 'c')
                plat::keyboard_ctrl_break();
        } else if (alt_held(mod)) {
            plat::keyboard_push_extended(scan);
        }
    }
    return KeyAction::None;
}

void text_typed(const char* utf8)
{
    Uint16 mod = SDL_GetModState();
    if (ctrl_held(mod) || alt_held(mod))
        return;
    auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        char32_t cp = next_codepoint(s);
        // A character the code page cannot show was never typeable on the PC.
        uint8_t b = plat::codepoint_to_cp437(cp);
        if (b != 0)
            plat::keyboard_push(b, 0);
    }
}

}  // namespace sdl
