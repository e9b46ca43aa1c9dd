// The mouse driver of the PC, as its software interrupt served it: a function
// number in AX, arguments and results in BX, CX, DX.
#pragma once

#include <cstdint>

namespace plat {

// The driver's functions, by the number AX carries.
enum MouseFunction : int16_t {
    MOUSE_RESET = 0,    // reset: AX non-zero when a driver answers, BX its buttons
    MOUSE_SHOW = 1,     // show the cursor (raises the visibility counter, up to shown)
    MOUSE_HIDE = 2,     // hide it (lowers the counter)
    MOUSE_READ = 3,     // BX the buttons (bit 0 left), CX and DX the position
    MOUSE_MOVE = 4,     // the pointer to CX, DX
    MOUSE_LIMIT_X = 7,  // the least and the greatest x, in CX and DX
    MOUSE_LIMIT_Y = 8,  // the same for y
    MOUSE_SHAPE = 9,    // the cursor's masks, its hot spot in BX and CX
};

// Calls driver function ax. shape carries the 32 mask words of function 9,
// which the real interface passed by address in ES:DX.
void mouse_driver(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, const uint16_t* shape = nullptr);

// Presses since the platform was reset: a wait that ends at a click compares them.
unsigned mouse_presses();
struct MouseState {
    bool present;
    int x, y;        // after the limits
    int buttons;     // bits as function 3 reports them, short clicks held
    int visibility;  // 0 shown, negative hidden
    int min_x, max_x, min_y, max_y;
    int hot_x, hot_y;
    uint16_t screen_mask[16];
    uint16_t cursor_mask[16];
};
const MouseState& mouse_state();
void mouse_reset_all();

}  // namespace plat
