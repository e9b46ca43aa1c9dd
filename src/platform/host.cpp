#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/quit.h"

namespace plat {

namespace {
Host* current = nullptr;
}

void install_host(Host* h) { current = h; }

Host& host()
{
    if (!current) {
        std::fputs("ligar: no host installed\n", stderr);
        std::abort();
    }
    return *current;
}

bool host_installed() { return current != nullptr; }

bool InputWatch::arrived() const { return keyboard_pending() > 0 || mouse_presses() != presses; }

InputWatch watch_input() { return InputWatch{mouse_presses()}; }

void platform_reset()
{
    graphics_reset();
    keyboard_reset();
    mouse_reset_all();
    console_reset();
    quit_reset();
}

}  // namespace plat
