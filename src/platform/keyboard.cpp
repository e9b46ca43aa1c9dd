#include "platform/keyboard.h"

#include <cctype>

#include "platform/host.h"

namespace {

struct Keystroke {
    uint8_t ascii, scan;
};

struct Keyboard {
    Keystroke buf[plat::KEYBOARD_BUFFER];
    int head = 0, count = 0;
    int pending_scan = -1;  // second half of an extended key already read
    int (*handler)() = nullptr;
};

Keyboard k;

}  // namespace

int kbhit()
{
    if (k.pending_scan >= 0)
        return 1;
    plat::host().input_poll(plat::Poll::Keyboard);
    return k.count > 0 || k.pending_scan >= 0;
}

int getch()
{
    if (k.pending_scan >= 0) {
        int s = k.pending_scan;
        k.pending_scan = -1;
        return s;
    }
    while (k.count == 0)
        plat::host().input_poll(plat::Poll::Keyboard);
    Keystroke ks = k.buf[k.head];
    k.head = (k.head + 1) % plat::KEYBOARD_BUFFER;
    k.count--;
    if (ks.ascii == 0) {
        k.pending_scan = ks.scan;
        return 0;
    }
    return ks.ascii;
}

void ctrlbrk(int (*handler)()) { k.handler = handler; }

namespace plat {

bool keyboard_push(uint8_t ascii, uint8_t scan)
{
    if (k.count == KEYBOARD_BUFFER)
        return false;
    k.buf[(k.head + k.count) % KEYBOARD_BUFFER] = {ascii, scan};
    k.count++;
    return true;
}

bool keyboard_push_extended(uint8_t scan) { return keyboard_push(0, scan); }

uint8_t alt_scan_code(char letter)
{
    // Alt+letter gives the scan code of the letter's key on the PC keyboard.
    static const char rows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (c < 'a' || c > 'z')
        return 0;
    for (int i = 0; i < static_cast<int>(sizeof rows); i++)
        if (rows[i] == c)
            return static_cast<uint8_t>(16 + i);
    return 0;
}

int keyboard_pending() { return k.count + (k.pending_scan >= 0 ? 1 : 0); }

void keyboard_reset()
{
    k.head = k.count = 0;
    k.pending_scan = -1;
    k.handler = nullptr;
}

// Ctrl-Break and Ctrl-C never end the program: the handler is told, and
// whatever it answers the program goes on.
void keyboard_ctrl_break()
{
    if (k.handler)
        (void)k.handler();
}

}  // namespace plat
