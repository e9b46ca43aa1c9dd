// The mouse driver of the PC, as its software interrupt served it: a function
// number in AX, arguments and results in BX, CX, DX.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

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

// What the host reports of the real pointer, in 640 x 480 picture pixels.
void mouse_host_position(int x, int y);
// A button (0 left, 1 right, 2 middle) went down or up at t_ms of the host's
// clock. A short click stays down for the reads that follow it, so that a
// screen that reads the mouse between other work still sees it.
void mouse_host_button(int button, bool down, uint64_t t_ms);

// The buttons as the next read would report them.
int mouse_buttons();
// Presses since the platform was reset: a wait that ends at a click compares them.
unsigned mouse_presses();
// When a short click held down ends for the reads that follow, in the host's
// milliseconds; false when none is held.
bool mouse_release_due(uint64_t& at_ms);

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
void mouse_set_present(bool present);
void mouse_reset_all();

// The picture as the driver shows it: frame with the cursor drawn over it when
// it is visible (screen AND mask XOR cursor, on colour indices).
void compose_cursor(const uint8_t* frame, uint8_t* out);
// The same for the pixels of r alone: out is a whole frame of which only r is written.
void compose_cursor(const uint8_t* frame, uint8_t* out, const Rect& r);
// The pixels the cursor covers on the screen; false while it is hidden.
bool cursor_rect(Rect& r);

}  // namespace plat
