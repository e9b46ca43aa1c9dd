// The window's keyboard reported to the platform's keyboard BIOS: each key by
// the PC scan code of its place and the modifiers held, each character typed
// as the desktop's keyboard layout made it.
#pragma once

#include <SDL.h>

namespace sdl {

// What a key press does besides reaching the program.
// F11 and F12 are the window's: the program has no use for them.
enum class KeyAction { None, ToggleFullScreen, Screenshot };

KeyAction key_down(const SDL_KeyboardEvent& key);
// Characters typed, as the text events bring them (UTF-8).
void text_typed(const char* utf8);

}  // namespace sdl
