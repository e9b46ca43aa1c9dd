/*
 * Forwards waits, tones and clock reads to the host, looks for a quit request after each wait, and
 * keeps running counts of clock reads and input looks.
 */
#include "platform/timing.h"

#include "platform/host.h"
#include "platform/host_calls.h"
#include "platform/mouse.h"
#include "platform/quit.h"

bool plat::InputWatch::arrived() const { return keyboard_pending() > 0 || mouse_presses() != presses; }

void delay(unsigned ms)
{
    plat::host().delay(ms);
    plat::quit_check();
}

bool delay_until_input(unsigned ms)
{
    // The press count is taken before the wait, so a click already released when the wait ends
    // still counts.
    plat::InputWatch watch{plat::mouse_presses()};
    if (!watch.arrived()) {
        plat::InputLook look;
        plat::host().wait_input(ms, watch);
    }
    plat::quit_check();
    return watch.arrived();
}
void sound(unsigned hz) { plat::host().sound(hz); }
void nosound() { plat::host().nosound(); }

namespace {
uint64_t reads = 0;
uint64_t looks = 0;
}  // namespace

void gettime(time_of_day* t)
{
    reads++;
    plat::host().time_of_day(t->hour, t->minute, t->second, t->hundredth);
}

namespace plat {
uint64_t clock_ms()
{
    reads++;
    return host().now_ms();
}
uint64_t clock_reads() { return reads; }
// Counted at both ends: a look adds two in all.
InputLook::InputLook() { looks++; }
InputLook::~InputLook() { looks++; }
uint64_t input_looks() { return looks; }
void animation_step() { host().animation_step(); }
}  // namespace plat
