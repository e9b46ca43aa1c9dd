#include "platform/sdl/sdl_keys.h"

#include <cstdint>
#include <string>

#include "platform/host_calls.h"

namespace sdl {

namespace {

// The right Alt is AltGr on the keyboards this program is typed on (it makes
// @ # [ ] on an Italian one), so only the left Alt makes Alt keys, and Ctrl
// held with AltGr (as some systems report AltGr) is no Ctrl.
bool altgr(Uint16 mod) { return (mod & (KMOD_RALT | KMOD_MODE)) != 0; }
bool ctrl_held(Uint16 mod) { return (mod & KMOD_CTRL) && !altgr(mod); }
bool alt_held(Uint16 mod) { return (mod & KMOD_LALT) != 0; }

unsigned modifiers(Uint16 mod)
{
    return ((mod & KMOD_SHIFT) ? plat::MOD_SHIFT : 0u) | (ctrl_held(mod) ? plat::MOD_CTRL : 0u) |
           (alt_held(mod) ? plat::MOD_ALT : 0u);
}

// The keypad's keys as the cursor block they are without Num Lock, or 0.
uint8_t keypad_key(SDL_Scancode sc)
{
    using namespace plat;
    switch (sc) {
    case SDL_SCANCODE_KP_7: return KEY_HOME;
    case SDL_SCANCODE_KP_8: return KEY_UP;
    case SDL_SCANCODE_KP_9: return KEY_PGUP;
    case SDL_SCANCODE_KP_4: return KEY_LEFT;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_KP_6: return KEY_RIGHT;
    case SDL_SCANCODE_KP_1: return KEY_END;
    case SDL_SCANCODE_KP_2: return KEY_DOWN;
    case SDL_SCANCODE_KP_3: return KEY_PGDN;
    case SDL_SCANCODE_KP_0: return KEY_INS;
    case SDL_SCANCODE_KP_PERIOD: return KEY_DEL;
    default: return 0;
    }
}

// The PC key at the place of an SDL key, or 0. The letters are taken by what
// the layout prints on them, so Ctrl and Alt with a letter mean that letter.
uint8_t pc_key(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod)
{
    using namespace plat;
    if (sym >= 'a' && sym <= 'z')
        return key_for(static_cast<char>(sym));
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return key_for(static_cast<char>('a' + (sc - SDL_SCANCODE_A)));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        return static_cast<uint8_t>(0x02 + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return static_cast<uint8_t>(KEY_F1 + (sc - SDL_SCANCODE_F1));
    switch (sc) {
    case SDL_SCANCODE_ESCAPE: return KEY_ESC;
    case SDL_SCANCODE_BACKSPACE: return KEY_BACKSPACE;
    case SDL_SCANCODE_TAB: return KEY_TAB;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KEY_ENTER;
    case SDL_SCANCODE_SPACE: return KEY_SPACE;
    case SDL_SCANCODE_MINUS: return key_for('-');
    case SDL_SCANCODE_EQUALS: return key_for('=');
    case SDL_SCANCODE_LEFTBRACKET: return key_for('[');
    case SDL_SCANCODE_RIGHTBRACKET: return key_for(']');
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH: return key_for('\\');
    case SDL_SCANCODE_SEMICOLON: return key_for(';');
    case SDL_SCANCODE_APOSTROPHE: return key_for('\'');
    case SDL_SCANCODE_GRAVE: return key_for('`');
    case SDL_SCANCODE_COMMA: return key_for(',');
    case SDL_SCANCODE_PERIOD: return key_for('.');
    case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_KP_DIVIDE: return key_for('/');
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    // The PC keyboard sends Ctrl+Pause as Ctrl and Scroll Lock: the Break.
    case SDL_SCANCODE_SCROLLLOCK:
    case SDL_SCANCODE_PAUSE: return KEY_BREAK;
    case SDL_SCANCODE_HOME: return KEY_HOME;
    case SDL_SCANCODE_UP: return KEY_UP;
    case SDL_SCANCODE_PAGEUP: return KEY_PGUP;
    case SDL_SCANCODE_LEFT: return KEY_LEFT;
    case SDL_SCANCODE_RIGHT: return KEY_RIGHT;
    case SDL_SCANCODE_END: return KEY_END;
    case SDL_SCANCODE_DOWN: return KEY_DOWN;
    case SDL_SCANCODE_PAGEDOWN: return KEY_PGDN;
    case SDL_SCANCODE_INSERT: return KEY_INS;
    case SDL_SCANCODE_DELETE: return KEY_DEL;
    default: break;
    }
    // Without Num Lock the keypad is the cursor block; with it, its digits
    // arrive as text.
    return (mod & KMOD_NUM) ? 0 : keypad_key(sc);
}

}  // namespace

KeyAction key_down(const SDL_KeyboardEvent& key)
{
    SDL_Scancode sc = key.keysym.scancode;
    Uint16 mod = key.keysym.mod;
    if ((mod & KMOD_ALT) && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))
        return key.repeat ? KeyAction::None : KeyAction::ToggleFullScreen;
    if (sc == SDL_SCANCODE_F11)
        return key.repeat ? KeyAction::None : KeyAction::ToggleFullScreen;
    if (sc == SDL_SCANCODE_F12)
        return key.repeat ? KeyAction::None : KeyAction::Screenshot;
    if (uint8_t k = pc_key(sc, key.keysym.sym, mod))
        plat::keyboard_key(k, modifiers(mod));
    return KeyAction::None;
}

void text_typed(const char* utf8)
{
    // SDL also makes text of Ctrl and Alt combinations, which the keys bring.
    Uint16 mod = SDL_GetModState();
    if (ctrl_held(mod) || alt_held(mod))
        return;
    for (char32_t cp : plat::utf8_codepoints(utf8))
        plat::keyboard_text(cp);
}

}  // namespace sdl
