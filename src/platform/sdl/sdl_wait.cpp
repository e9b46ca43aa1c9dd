#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/sdl/sdl_host_impl.h"

namespace sdl {

namespace {

// A full-screen clear is 223 steps; a quarter of a second for all of them.
constexpr uint64_t ANIMATION_STEP_US = 250000 / 223;
// A caller back within this time, with nothing new, is polling in a loop.
constexpr uint64_t QUICK_US = 2000;
// So many quick empty polls in a row and the program is waiting for the user.
constexpr int IDLE_STREAK = 16;
// After a wait that only the pointer's motion ended, the loop is still known
// to be waiting: so many polls let it read the pointer before the next sleep,
// instead of a whole streak for every move.
constexpr int POLLS_AFTER_MOTION = 4;
// A loop that polls for input and also watches the clock is looked at again
// this often; no screen of the program does so, every clock it shows is paced
// by delays.
constexpr uint64_t CLOCK_WATCH_US = 20000;

}  // namespace

// When a short click held down is let go for the reads that follow.
uint64_t SdlHost::Impl::release_due_us() const
{
    uint64_t at_ms = 0;
    return plat::mouse_release_due(at_ms) ? at_ms * 1000 : NEVER;
}

// Waits keeping the window alive: input that arrives meanwhile is kept and
// the picture keeps showing what the program draws. The wait ends at the
// deadline (NEVER for none), or, as asked, when input arrives or at any
// event; always when a signal wakes the host. SDL sleeps between events in
// one wait each time, the remainder of a deadline rounded up into it.
void SdlHost::Impl::wait_until(uint64_t deadline_us, Until until, const plat::InputWatch* watch)
{
    for (;;) {
        bool news = pump();
        speaker.idle(us() / 1000);
        if (woken) {
            woken = false;
            return;
        }
        if (seen_again) {
            seen_again = false;
            if (until == Until::Input)
                return;
        }
        if ((until == Until::Input && watch && watch->arrived()) || (until == Until::AnyEvent && news))
            return;
        present_if_due();
        uint64_t now = us();
        if (now >= deadline_us)
            return;
        uint64_t wake = deadline_us;
        if (frame_pending())
            wake = std::min(wake, now + std::max<uint64_t>(until_due(), 1000));
        uint64_t quiet = speaker.idle_due_ms();
        if (quiet != NEVER)
            wake = std::min(wake, std::max(quiet * 1000, now + 1000));
        SDL_Event ev;
        bool got;
        if (wake == NEVER)
            got = SDL_WaitEvent(&ev) != 0;
        else
            got = SDL_WaitEventTimeout(&ev,
                                       static_cast<int>(std::min<uint64_t>((wake - now + 999) / 1000, INT32_MAX))) != 0;
        if (got) {
            handle(ev);
            if (until == Until::AnyEvent) {
                pump();
                woken = false;
                return;
            }
        } else if (wake == deadline_us) {
            return;  // SDL counts whole milliseconds: this is the deadline (or SDL failed)
        }
    }
}

void SdlHost::delay(unsigned ms)
{
    if (p_->window) {
        uint64_t pause_us = static_cast<uint64_t>(ms) * 1000;
        p_->wait_until(p_->us() + pause_us, Impl::Until::Deadline);
        // A pause of a frame or more is part of an answer (a button held
        // down before the screen it opens): what is drawn after it goes out
        // at once, as after a key, instead of its second frame waiting for
        // the display's next one behind the first.
        if (pause_us >= p_->frames.frame_us())
            p_->frames.answer();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    p_->empty_streak = 0;
    p_->last_poll_us = p_->us();
}

// A wait that paces a loop polling for input. When the loop drew nothing, or
// the window is hidden, and it read no clock since its last such wait, its
// rhythm shows nowhere: the host sleeps until input comes (or a short click
// held down is let go, or the window is seen again).
void SdlHost::wait_input(unsigned ms, const plat::InputWatch& watch)
{
    Impl& p = *p_;
    if (p.window) {
        uint64_t deadline = p.us() + static_cast<uint64_t>(ms) * 1000;
        uint64_t reads = plat::clock_reads();
        if ((p.hidden || plat::framebuffer_generation() == p.generation_paced) && reads == p.clock_reads_paced)
            deadline = p.release_due_us();
        p.clock_reads_paced = reads;
        p.wait_until(deadline, Impl::Until::Input, &watch);
        p.generation_paced = plat::framebuffer_generation();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    p.empty_streak = 0;
    p.last_poll_us = p.us();
}

// Each step of an opening or closing animation takes its share of the
// animation's time, so that it is seen instead of flashing by. The steps run
// against one running deadline: a slow step is made up by the next ones.
void SdlHost::animation_step()
{
    if (!p_->window)
        return;
    uint64_t now = p_->us();
    if (p_->animation_due_us + 20000 < now)
        p_->animation_due_us = now;
    p_->animation_due_us += ANIMATION_STEP_US;
    p_->wait_until(p_->animation_due_us, Impl::Until::Deadline);
    p_->last_poll_us = p_->us();
}

void SdlHost::input_poll(plat::Poll what)
{
    Impl& p = *p_;
    if (!p.window) {
        if (what == plat::Poll::Keyboard && plat::keyboard_pending() == 0)
            p.terminal_key();
        return;
    }
    // Only input is news: a program that drew something and came straight
    // back is waiting all the same, and the frame goes out before the sleep.
    p.input_news = false;
    bool news = p.pump();
    uint64_t now = p.us();
    bool quick = now - p.last_poll_us < QUICK_US;
    p.present_if_due();
    if (p.woken || news || !quick || ++p.empty_streak < IDLE_STREAK) {
        if (p.woken || p.input_news || !quick)
            p.empty_streak = 0;
        else if (news)
            p.empty_streak = std::min(p.empty_streak, IDLE_STREAK - POLLS_AFTER_MOTION);
        p.woken = false;
        p.last_poll_us = p.us();
        return;
    }
    // The program is waiting for the user: show what it drew, then sleep
    // until something happens, unless it also watches the clock or a short
    // click is about to be let go.
    uint64_t deadline = p.release_due_us();
    uint64_t reads = plat::clock_reads();
    if (reads != p.clock_reads_polled)
        deadline = std::min(deadline, now + CLOCK_WATCH_US);
    p.clock_reads_polled = reads;
    p.pointer_news = p.input_news = false;
    p.wait_until(deadline, Impl::Until::AnyEvent);
    p.empty_streak = p.pointer_news && !p.input_news ? IDLE_STREAK - POLLS_AFTER_MOTION : 0;
    p.last_poll_us = p.us();
}

}  // namespace sdl
