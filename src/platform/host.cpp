/*
 * Keeps a pointer to the one installed host, which must be set before host() is called, and offers
 * input watching, window titles and a reset around it.
 */
#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/cp437.h"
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

// Compares for a difference, not for more, so a press counter that has wrapped round still counts
// as input.
bool InputWatch::arrived() const { return keyboard_pending() > 0 || mouse_presses() != presses; }

InputWatch watch_input() { return InputWatch{mouse_presses()}; }

std::string title_for(const char* name)
{
    std::string t = "Ligar";
    if (name && *name)
        t += " \xE2\x80\x94 " + cp437_to_utf8(name);
    return t;
}

void title_championship(const char* name)
{
    // Without a host the title is dropped, where host() would abort.
    if (current)
        current->title_changed(title_for(name).c_str());
}

void platform_reset()
{
    graphics_reset();
    keyboard_reset();
    mouse_reset_all();
    console_reset();
    quit_reset();
}

}  // namespace plat
