#include "platform/mouse.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/host_calls.h"
#include "platform/quit.h"
#include "platform/timing.h"

namespace {

// The driver's own arrow, used until the program sets a shape.
const uint16_t default_screen[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                     0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
// A screen bit of 1 keeps the pixel and 0 blackens it; a cursor bit of 1 then flips its colour. In
// row 1, 0x1FFF with 0x4000 gives index 0, 15, 0 in the first three columns and leaves the other
// 13 as they were.
const uint16_t default_cursor[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                     0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

// A click is over in a few milliseconds, and a screen reads the mouse only
// between the other things it does: a button released stays down for so many
// reads, or so long since it went down, whichever ends first, and always for
// one read at least, so that a short click is never missed.
constexpr int HOLD_READS = 24;
constexpr uint64_t HOLD_MS = 100;

struct Hold {
    bool release_pending = false;
    int reads = 0;
    uint64_t since_ms = 0;
};

struct Driver {
    plat::MouseState s;
    // The position before the limits, so that widening them later brings the pointer back to where
    // it was asked to be.
    int host_x = 0, host_y = 0;
    Hold hold[3];
    unsigned presses = 0;
};

Driver driver;

void releases_due(uint64_t now_ms)
{
    for (int b = 0; b < 3; b++) {
        Hold& h = driver.hold[b];
        // Reads are counted from the press, and with none yet the button stays down however late
        // it is. Pressed at 1000 and released at 1005, it is dropped from 1100 on if read at least
        // once, or earlier after 24 reads.
        if (h.release_pending && h.reads > 0 && (h.reads >= HOLD_READS || now_ms - h.since_ms >= HOLD_MS)) {
            driver.s.buttons &= ~(1 << b);
            h.release_pending = false;
        }
    }
}

void clamp_position()
{
    driver.s.x = std::clamp(driver.host_x, driver.s.min_x, driver.s.max_x);
    driver.s.y = std::clamp(driver.host_y, driver.s.min_y, driver.s.max_y);
}

// Function 3: the host looks for input first; a short click stays down for
// the reads that follow it.
void read_mouse(int16_t& bx, int16_t& cx, int16_t& dx)
{
    {
        plat::InputLook look;
        plat::host().input_poll(plat::Poll::Mouse);
    }
    plat::quit_check();
    releases_due(plat::host().now_ms());
    bx = static_cast<int16_t>(driver.s.buttons);
    for (int b = 0; b < 3; b++)
        if (driver.s.buttons & (1 << b))
            driver.hold[b].reads++;
    cx = static_cast<int16_t>(driver.s.x);
    dx = static_cast<int16_t>(driver.s.y);
}

void reset_driver()
{
    driver.s.visibility = -1;
    driver.s.min_x = 0;
    driver.s.max_x = SCREEN_W - 1;
    driver.s.min_y = 0;
    driver.s.max_y = SCREEN_H - 1;
    driver.s.hot_x = driver.s.hot_y = 0;
    std::memcpy(driver.s.screen_mask, default_screen, sizeof default_screen);
    std::memcpy(driver.s.cursor_mask, default_cursor, sizeof default_cursor);
    driver.host_x = SCREEN_W / 2;
    driver.host_y = SCREEN_H / 2;
    clamp_position();
}

}  // namespace

namespace plat {

void mouse_driver(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx, const uint16_t* shape)
{
    if (!driver.s.present) {
        // No driver answers: a reset reads back 0, anything else is lost.
        if (ax == MOUSE_RESET)
            bx = 0;
        return;
    }
    switch (ax) {
    case MOUSE_RESET:
        reset_driver();
        host().mouse_warp(driver.s.x, driver.s.y);
        ax = -1;
        bx = 2;
        break;
    case MOUSE_SHOW: {
        // The menus show the cursor on every pass of their loops; only a
        // cursor that appears changes the picture.
        int before = driver.s.visibility;
        driver.s.visibility = std::min(0, driver.s.visibility + 1);
        if (driver.s.visibility != before)
            framebuffer_touched();
        break;
    }
    case MOUSE_HIDE:
        driver.s.visibility--;
        framebuffer_touched();
        break;
    case MOUSE_READ: read_mouse(bx, cx, dx); break;
    case MOUSE_MOVE:
        driver.host_x = cx;
        driver.host_y = dx;
        clamp_position();
        host().mouse_warp(driver.s.x, driver.s.y);
        framebuffer_touched();
        break;
    case MOUSE_LIMIT_X:
        driver.s.min_x = std::min(cx, dx);
        driver.s.max_x = std::max(cx, dx);
        clamp_position();
        break;
    case MOUSE_LIMIT_Y:
        driver.s.min_y = std::min(cx, dx);
        driver.s.max_y = std::max(cx, dx);
        clamp_position();
        break;
    case MOUSE_SHAPE:
        driver.s.hot_x = bx;
        driver.s.hot_y = cx;
        if (shape) {
            std::memcpy(driver.s.screen_mask, shape, 16 * sizeof(uint16_t));
            std::memcpy(driver.s.cursor_mask, shape + 16, 16 * sizeof(uint16_t));
        }
        framebuffer_touched();
        break;
    default: break;
    }
}

void mouse_host_position(int x, int y)
{
    if (x == driver.host_x && y == driver.host_y)
        return;
    driver.host_x = x;
    driver.host_y = y;
    clamp_position();
    framebuffer_touched();
}

void mouse_host_button(int button, bool down, uint64_t t_ms)
{
    if (button < 0 || button > 2)
        return;
    int bit = 1 << button;
    Hold& h = driver.hold[button];
    if (down) {
        // A press during the hold of the last one goes on from it.
        driver.s.buttons |= bit;
        h = Hold{false, 0, t_ms};
        driver.presses++;
    } else if (driver.s.buttons & bit) {
        h.release_pending = true;
        releases_due(t_ms);
    }
}

int mouse_buttons()
{
    releases_due(host().now_ms());
    return driver.s.buttons;
}

unsigned mouse_presses() { return driver.presses; }

// at_ms gets the earliest end by time and is left alone when the answer is false. A button not
// read yet is left out, since time alone cannot end its hold.
bool mouse_release_due(uint64_t& at_ms)
{
    bool any = false;
    for (const Hold& h : driver.hold)
        if (h.release_pending && h.reads > 0) {
            at_ms = any ? std::min(at_ms, h.since_ms + HOLD_MS) : h.since_ms + HOLD_MS;
            any = true;
        }
    return any;
}

const MouseState& mouse_state() { return driver.s; }

void mouse_set_present(bool present) { driver.s.present = present; }

void mouse_reset_all()
{
    driver = Driver{};
    // The fresh Driver has present false, and reset_driver() leaves that field alone; without this
    // line mouse_driver() would go on as if no driver answered.
    driver.s.present = true;
    driver.s.buttons = 0;
    reset_driver();
}

void compose_cursor(const uint8_t* frame, uint8_t* out)
{
    compose_cursor(frame, out, Rect{0, 0, SCREEN_W - 1, SCREEN_H - 1});
}

void compose_cursor(const uint8_t* frame, uint8_t* out, const Rect& r)
{
    for (int y = r.y0; y <= r.y1; y++)
        std::memcpy(out + y * SCREEN_W + r.x0, frame + y * SCREEN_W + r.x0, static_cast<size_t>(r.x1 - r.x0 + 1));
    Rect c;
    if (!cursor_rect(c))
        return;
    int x0 = std::max(c.x0, r.x0), x1 = std::min(c.x1, r.x1);
    int y0 = std::max(c.y0, r.y0), y1 = std::min(c.y1, r.y1);
    for (int py = y0; py <= y1; py++) {
        int row = py - (driver.s.y - driver.s.hot_y);
        for (int px = x0; px <= x1; px++) {
            // Bit 15 is the leftmost column. With the cursor's left edge at -3, pixel 0 takes bit
            // 12; cursor_rect() has clipped the range, so bit and row stay within 0 to 15.
            int bit = 15 - (px - (driver.s.x - driver.s.hot_x));
            uint8_t and_mask = ((driver.s.screen_mask[row] >> bit) & 1) ? 0x0F : 0x00;
            uint8_t xor_mask = ((driver.s.cursor_mask[row] >> bit) & 1) ? 0x0F : 0x00;
            uint8_t& p = out[py * SCREEN_W + px];
            p = static_cast<uint8_t>((p & and_mask) ^ xor_mask);
        }
    }
}

bool cursor_rect(Rect& r)
{
    if (!driver.s.present || driver.s.visibility < 0)
        return false;
    int left = driver.s.x - driver.s.hot_x, top = driver.s.y - driver.s.hot_y;
    r = {std::max(left, 0), std::max(top, 0), std::min(left + 15, SCREEN_W - 1), std::min(top + 15, SCREEN_H - 1)};
    return r.x0 <= r.x1 && r.y0 <= r.y1;
}

}  // namespace plat
