#include "platform/pacing.h"

#include <algorithm>

#include "platform/host_calls.h"

namespace plat {

namespace {

// A full-screen clear is 223 steps; a quarter of a second for all of them.
constexpr uint64_t ANIMATION_STEP_US = 250000 / 223;
// A caller back within this time, with nothing new, is polling in a loop.
constexpr uint64_t QUICK_US = 2000;
// So many quick empty polls in a row and the program is waiting for the user.
constexpr int IDLE_STREAK = 16;
// A loop that polls for input and also watches the clock is looked at again
// this often; no screen of the program does so, every clock it shows is paced
// by delays.
constexpr uint64_t CLOCK_WATCH_US = 20000;

}  // namespace

uint64_t PollPacing::release_due_us()
{
    uint64_t at_ms = 0;
    return mouse_release_due(at_ms) ? at_ms * 1000 : NEVER;
}

bool PollPacing::poll_sleeps(bool news, uint64_t now_us, uint64_t* deadline_us)
{
    bool quick = now_us - last_poll_us_ < QUICK_US;
    if (news || !quick) {
        empty_streak_ = 0;
        return false;
    }
    if (++empty_streak_ < IDLE_STREAK)
        return false;
    // Asleep until something happens, unless the loop also watches the clock
    // or a short click is about to be let go.
    uint64_t deadline = release_due_us();
    uint64_t reads = clock_reads();
    if (reads != clock_reads_polled_)
        deadline = std::min(deadline, now_us + CLOCK_WATCH_US);
    clock_reads_polled_ = reads;
    *deadline_us = deadline;
    return true;
}

uint64_t PollPacing::input_wait_deadline(uint64_t now_us, unsigned ms, bool hidden)
{
    uint64_t deadline = now_us + static_cast<uint64_t>(ms) * 1000;
    uint64_t reads = clock_reads();
    if ((hidden || framebuffer_generation() == generation_paced_) && reads == clock_reads_paced_)
        deadline = release_due_us();
    clock_reads_paced_ = reads;
    return deadline;
}

void PollPacing::input_waited(uint64_t now_us)
{
    generation_paced_ = framebuffer_generation();
    slept(now_us);
}

uint64_t PollPacing::animation_deadline(uint64_t now_us)
{
    if (animation_due_us_ + 20000 < now_us)
        animation_due_us_ = now_us;
    animation_due_us_ += ANIMATION_STEP_US;
    return animation_due_us_;
}

}  // namespace plat
