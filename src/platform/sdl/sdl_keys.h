// The keys of the window as the PC's keyboard BIOS gave them to the program.
#pragma once

#include <SDL.h>

namespace sdl {

// What a key press does besides putting keystrokes into the buffer.
enum class KeyAction { None, ToggleFullScreen };

KeyAction key_down(const SDL_KeyboardEvent& key);
// Characters typed, as the text events bring them (UTF-8).
void text_typed(const char* utf8);

}  // namespace sdl
