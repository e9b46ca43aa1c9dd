// The picture every screen is drawn on: its size, its rectangles and its 16
// colours. Shared by the graphics library and the hosts that show it.
#pragma once

#include <cstdint>

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

namespace plat {

// A rectangle of screen pixels, corners included.
struct Rect {
    int x0, y0, x1, y1;
};

// The 16-colour palette as 0xRRGGBB.
uint32_t palette_rgb(int index);

}  // namespace plat
