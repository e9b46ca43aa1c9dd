#include "platform/keyboard.h"

#include "platform/publish.h"

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/host_calls.h"
#include "platform/quit.h"
#include "platform/timing.h"

namespace {

struct Keystroke {
    uint8_t ascii, scan;
};

struct Keyboard {
    Keystroke buf[plat::KEYBOARD_BUFFER];
    int head = 0, count = 0;
    int pending_scan = -1;  // second half of an extended key already read
    int (*handler)() = nullptr;
    int text_fields = 0;  // text fields open, one within another
};

Keyboard keyboard;

// What each key gives, as the PC's BIOS made it: scan code in the high byte,
// ASCII in the low one (0 for an extended key); 0 gives nothing. Columns by
// the modifiers held, Alt before Ctrl before Shift.
constexpr uint16_t BREAK = 0xFFFF;

struct Columns {
    uint16_t normal, shift, ctrl, alt;
};

constexpr Columns key_table[] = {
    /* 00 */ {0, 0, 0, 0},
    /* 01 Esc */ {0x011B, 0x011B, 0x011B, 0x0100},
    /* 02 1 */ {0x0231, 0x0221, 0, 0x7800},
    /* 03 2 */ {0x0332, 0x0340, 0x0300, 0x7900},
    /* 04 3 */ {0x0433, 0x0423, 0, 0x7A00},
    /* 05 4 */ {0x0534, 0x0524, 0, 0x7B00},
    /* 06 5 */ {0x0635, 0x0625, 0, 0x7C00},
    /* 07 6 */ {0x0736, 0x075E, 0x071E, 0x7D00},
    /* 08 7 */ {0x0837, 0x0826, 0, 0x7E00},
    /* 09 8 */ {0x0938, 0x092A, 0, 0x7F00},
    /* 0A 9 */ {0x0A39, 0x0A28, 0, 0x8000},
    /* 0B 0 */ {0x0B30, 0x0B29, 0, 0x8100},
    /* 0C - */ {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    /* 0D = */ {0x0D3D, 0x0D2B, 0, 0x8300},
    /* 0E Backspace */ {0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    /* 0F Tab */ {0x0F09, 0x0F00, 0x9400, 0xA500},
    /* 10 q */ {0x1071, 0x1051, 0x1011, 0x1000},
    /* 11 w */ {0x1177, 0x1157, 0x1117, 0x1100},
    /* 12 e */ {0x1265, 0x1245, 0x1205, 0x1200},
    /* 13 r */ {0x1372, 0x1352, 0x1312, 0x1300},
    /* 14 t */ {0x1474, 0x1454, 0x1414, 0x1400},
    /* 15 y */ {0x1579, 0x1559, 0x1519, 0x1500},
    /* 16 u */ {0x1675, 0x1655, 0x1615, 0x1600},
    /* 17 i */ {0x1769, 0x1749, 0x1709, 0x1700},
    /* 18 o */ {0x186F, 0x184F, 0x180F, 0x1800},
    /* 19 p */ {0x1970, 0x1950, 0x1910, 0x1900},
    /* 1A [ */ {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    /* 1B ] */ {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    /* 1C Enter */ {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    /* 1D Ctrl */ {0, 0, 0, 0},
    /* 1E a */ {0x1E61, 0x1E41, 0x1E01, 0x1E00},
    /* 1F s */ {0x1F73, 0x1F53, 0x1F13, 0x1F00},
    /* 20 d */ {0x2064, 0x2044, 0x2004, 0x2000},
    /* 21 f */ {0x2166, 0x2146, 0x2106, 0x2100},
    /* 22 g */ {0x2267, 0x2247, 0x2207, 0x2200},
    /* 23 h */ {0x2368, 0x2348, 0x2308, 0x2300},
    /* 24 j */ {0x246A, 0x244A, 0x240A, 0x2400},
    /* 25 k */ {0x256B, 0x254B, 0x250B, 0x2500},
    /* 26 l */ {0x266C, 0x264C, 0x260C, 0x2600},
    /* 27 ; */ {0x273B, 0x273A, 0, 0x2700},
    /* 28 ' */ {0x2827, 0x2822, 0, 0x2800},
    /* 29 ` */ {0x2960, 0x297E, 0, 0x2900},
    /* 2A Shift */ {0, 0, 0, 0},
    /* 2B \ */ {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    /* 2C z */ {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},
    /* 2D x */ {0x2D78, 0x2D58, 0x2D18, 0x2D00},
    /* 2E c */ {0x2E63, 0x2E43, 0x2E03, 0x2E00},
    /* 2F v */ {0x2F76, 0x2F56, 0x2F16, 0x2F00},
    /* 30 b */ {0x3062, 0x3042, 0x3002, 0x3000},
    /* 31 n */ {0x316E, 0x314E, 0x310E, 0x3100},
    /* 32 m */ {0x326D, 0x324D, 0x320D, 0x3200},
    /* 33 , */ {0x332C, 0x333C, 0, 0x3300},
    /* 34 . */ {0x342E, 0x343E, 0, 0x3400},
    /* 35 / */ {0x352F, 0x353F, 0, 0x3500},
    /* 36 Shift */ {0, 0, 0, 0},
    /* 37 keypad * */ {0x372A, 0x372A, 0x9600, 0x3700},
    /* 38 Alt */ {0, 0, 0, 0},
    /* 39 Space */ {0x3920, 0x3920, 0x3920, 0x3920},
    /* 3A Caps Lock */ {0, 0, 0, 0},
    /* 3B F1 */ {0x3B00, 0x5400, 0x5E00, 0x6800},
    /* 3C F2 */ {0x3C00, 0x5500, 0x5F00, 0x6900},
    /* 3D F3 */ {0x3D00, 0x5600, 0x6000, 0x6A00},
    /* 3E F4 */ {0x3E00, 0x5700, 0x6100, 0x6B00},
    /* 3F F5 */ {0x3F00, 0x5800, 0x6200, 0x6C00},
    /* 40 F6 */ {0x4000, 0x5900, 0x6300, 0x6D00},
    /* 41 F7 */ {0x4100, 0x5A00, 0x6400, 0x6E00},
    /* 42 F8 */ {0x4200, 0x5B00, 0x6500, 0x6F00},
    /* 43 F9 */ {0x4300, 0x5C00, 0x6600, 0x7000},
    /* 44 F10 */ {0x4400, 0x5D00, 0x6700, 0x7100},
    /* 45 Num Lock */ {0, 0, 0, 0},
    /* 46 Scroll Lock */ {0, 0, BREAK, 0},
    /* 47 Home */ {0x4700, 0x4700, 0x7700, 0x9700},
    /* 48 Up */ {0x4800, 0x4800, 0x8D00, 0x9800},
    /* 49 PgUp */ {0x4900, 0x4900, 0x8400, 0x9900},
    /* 4A keypad - */ {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    /* 4B Left */ {0x4B00, 0x4B00, 0x7300, 0x9B00},
    /* 4C keypad 5 */ {0, 0, 0x8F00, 0},
    /* 4D Right */ {0x4D00, 0x4D00, 0x7400, 0x9D00},
    /* 4E keypad + */ {0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    /* 4F End */ {0x4F00, 0x4F00, 0x7500, 0x9F00},
    /* 50 Down */ {0x5000, 0x5000, 0x9100, 0xA000},
    /* 51 PgDn */ {0x5100, 0x5100, 0x7600, 0xA100},
    /* 52 Ins */ {0x5200, 0x5200, 0x9200, 0xA200},
    /* 53 Del */ {0x5300, 0x5300, 0x9300, 0xA300},
    /* 54 */ {0, 0, 0, 0},
    /* 55 */ {0, 0, 0, 0},
    /* 56 the 102nd key */ {0x565C, 0x567C, 0, 0},
    /* 57 F11 */ {0x8500, 0x8700, 0x8900, 0x8B00},
    /* 58 F12 */ {0x8600, 0x8800, 0x8A00, 0x8C00},
};

constexpr int KEYS = static_cast<int>(sizeof key_table / sizeof key_table[0]);

bool character(uint16_t word)
{
    uint8_t ascii = word & 0xFF;
    return word != BREAK && ascii >= 32 && ascii < 127;
}

// Ctrl-Break and Ctrl-C never end the program: the handler is told, and
// whatever it answers the program goes on.
void ctrl_break()
{
    if (keyboard.handler)
        (void)keyboard.handler();
}

}  // namespace

int kbhit()
{
    if (keyboard.pending_scan >= 0)
        return 1;
    {
        plat::InputLook look;
        plat::host().input_poll(plat::Poll::Keyboard);
    }
    plat::quit_check();
    return keyboard.count > 0 || keyboard.pending_scan >= 0;
}

int getch()
{
    if (keyboard.pending_scan >= 0) {
        int s = keyboard.pending_scan;
        keyboard.pending_scan = -1;
        return s;
    }
    if (keyboard.count == 0) {
        // Only a key ends this wait, whatever the mouse does: a keyboard
        // drawn on the screen is the only way to answer it.
        plat::TextEntry attesa;
        while (keyboard.count == 0) {
            {
                plat::InputLook look;
                plat::host().input_poll(plat::Poll::Keyboard);
            }
            plat::quit_check();
        }
    }
    Keystroke ks = keyboard.buf[keyboard.head];
    keyboard.head = (keyboard.head + 1) % plat::KEYBOARD_BUFFER;
    keyboard.count--;
    if (ks.ascii == 0) {
        keyboard.pending_scan = ks.scan;
        return 0;
    }
    return ks.ascii;
}

void ctrlbrk(int (*handler)()) { keyboard.handler = handler; }

namespace plat {

bool keyboard_push(uint8_t ascii, uint8_t scan)
{
    if (keyboard.count == KEYBOARD_BUFFER)
        return false;
    keyboard.buf[(keyboard.head + keyboard.count) % KEYBOARD_BUFFER] = {ascii, scan};
    keyboard.count++;
    return true;
}

int keyboard_key(uint8_t key, unsigned modifiers)
{
    if (key >= KEYS)
        return 0;
    // F9 alone publishes the championship; the program never sees it.
    if (key == KEY_F1 + 8 && modifiers == 0) {
        request_publish();
        return 0;
    }
    const Columns& c = key_table[key];
    uint16_t word = (modifiers & MOD_ALT)     ? c.alt
                    : (modifiers & MOD_CTRL)  ? c.ctrl
                    : (modifiers & MOD_SHIFT) ? c.shift
                                              : c.normal;
    if (word == BREAK) {
        ctrl_break();
        return 0;
    }
    if (word == 0 || character(word))
        return 0;
    uint8_t ascii = word & 0xFF;
    int put = keyboard_push(ascii, static_cast<uint8_t>(word >> 8)) ? 1 : 0;
    // The console's Ctrl-C is the Break too; the program still gets its key 3.
    if (ascii == 3)
        ctrl_break();
    return put;
}

int keyboard_text(char32_t codepoint)
{
    uint8_t b = codepoint_to_cp437(codepoint);
    if (b < 32 || b == 0x7F)
        return 0;
    return keyboard_push(b, 0) ? 1 : 0;
}

uint8_t key_for(char c)
{
    for (int i = 0; i < KEYS; i++)
        if (character(key_table[i].normal) && ((key_table[i].normal & 0xFF) == static_cast<uint8_t>(c) ||
                                               (key_table[i].shift & 0xFF) == static_cast<uint8_t>(c)))
            return static_cast<uint8_t>(i);
    return 0;
}

int keyboard_pending() { return keyboard.count + (keyboard.pending_scan >= 0 ? 1 : 0); }

void keyboard_reset()
{
    keyboard.head = keyboard.count = 0;
    keyboard.pending_scan = -1;
    keyboard.handler = nullptr;
    keyboard.text_fields = 0;
}

void text_entry(bool wanted)
{
    if (wanted) {
        if (keyboard.text_fields++ > 0)
            return;
    } else {
        if (keyboard.text_fields == 0 || --keyboard.text_fields > 0)
            return;
    }
    if (host_installed())
        host().text_entry(wanted);
}

}  // namespace plat
