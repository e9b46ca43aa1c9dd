// The window's icon: the program's own icon at one size, as colour indices,
// made at build time by ligar-icona from the same drawing as the icon theme's.
#pragma once

namespace sdl {

constexpr int WINDOW_ICON_SIZE = 64;
extern const unsigned char window_icon[WINDOW_ICON_SIZE * WINDOW_ICON_SIZE];

}  // namespace sdl
