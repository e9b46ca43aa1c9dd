/*
 * Puts the platform's shared state back in one call, running the resets of graphics, keyboard,
 * mouse, console, quit, publish and page work in turn.
 */
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host_calls.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/page_work.h"
#include "platform/publish.h"
#include "platform/quit.h"

namespace plat {

void platform_reset()
{
    graphics_reset();
    keyboard_reset();
    mouse_reset_all();
    console_reset();
    quit_reset();
    publish_reset();
    page_work_reset();
}

}  // namespace plat
