// The pixels of a straight line, for the drawing code that needs them one by
// one: the line primitive and the pen of the stroked fonts.
#pragma once

#include <cstdlib>

namespace plat {

// plot(x, y) for each pixel of the line from (x0, y0) to (x1, y1), both ends
// included, in order from the first: Bresenham's walk, in integers only.
template <typename Plot>
inline void line_pixels(int x0, int y0, int x1, int y1, Plot&& plot)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x0, y0);
        if (x0 == x1 && y0 == y1)
            return;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

}  // namespace plat
