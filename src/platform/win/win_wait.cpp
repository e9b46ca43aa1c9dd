#include "platform/win/win_host_impl.h"

#include <mmsystem.h>

#include <algorithm>

namespace win {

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
// Waits shorter than this need a clock finer than the system's usual 15.6 ms.
constexpr uint64_t SHORT_WAIT_US = 50000;

}  // namespace

// When a short click held down is let go for the reads that follow.
uint64_t WinHost::Impl::release_due_us() const
{
    uint64_t at_ms = 0;
    return plat::mouse_release_due(at_ms) ? at_ms * 1000 : NEVER;
}

// Sleeps until wake_us (NEVER for no deadline), a message comes or the
// platform's wake is set (a request to end); whether something came.
bool WinHost::Impl::sleep_until(uint64_t wake_us)
{
    const DWORD wanted = QS_ALLINPUT;
    uint64_t now = us();
    if (wake_us != NEVER && wake_us <= now)
        return false;
    uint64_t left = wake_us == NEVER ? 0 : wake_us - now;
    HANDLE waits[2];
    DWORD n = 0;
    if (wake)
        waits[n++] = wake;
    DWORD timeout = INFINITE;
    bool timed = false, coarse = false;
    if (wake_us != NEVER) {
        LARGE_INTEGER due;
        due.QuadPart = -static_cast<LONGLONG>(left * 10);  // relative, in 100 ns
        if (timer && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            waits[n++] = timer;
            timed = true;
            coarse = !timer_fine && left < SHORT_WAIT_US;
        } else {
            timeout = static_cast<DWORD>(std::min<uint64_t>((left + 999) / 1000, INFINITE - 1));
        }
    }
    if (coarse)
        timeBeginPeriod(1);
    DWORD r = MsgWaitForMultipleObjectsEx(n, waits, timeout, wanted, MWMO_INPUTAVAILABLE);
    if (coarse)
        timeEndPeriod(1);
    if (timed && r != WAIT_OBJECT_0 + n - 1)
        CancelWaitableTimer(timer);
    if (wake && r == WAIT_OBJECT_0) {
        plat::wake_host_drain();
        woken = true;
        return true;
    }
    return r == WAIT_OBJECT_0 + n;
}

// Waits keeping the window alive: input that arrives meanwhile is kept and
// the picture keeps showing what the program draws. The wait ends at the
// deadline (NEVER for none), or, as asked, when input arrives or at any
// input; always when the session's end wakes the host.
void WinHost::Impl::wait_until(uint64_t deadline_us, Until until, const plat::InputWatch* watch)
{
    for (;;) {
        bool input = pump();
        if (woken) {
            woken = false;
            return;
        }
        if (seen_again) {
            seen_again = false;
            if (until == Until::Input)
                return;
        }
        if ((until == Until::Input && watch && watch->arrived()) || (until == Until::AnyEvent && input))
            return;
        present_if_due();
        uint64_t now = us();
        if (now >= deadline_us)
            return;
        uint64_t until_us = deadline_us;
        if (frame_pending())
            until_us = std::min(until_us, now + std::max<uint64_t>(until_due(), 1000));
        sleep_until(until_us);
    }
}

void WinHost::delay(unsigned ms)
{
    if (p_->window)
        p_->wait_until(p_->us() + static_cast<uint64_t>(ms) * 1000, Impl::Until::Deadline);
    else
        Sleep(ms);
    p_->empty_streak = 0;
    p_->last_poll_us = p_->us();
}

// A wait that paces a loop polling for input. When the loop drew nothing, or
// the window is minimised, and it read no clock since its last such wait, its
// rhythm shows nowhere: the host sleeps until input comes (or a short click
// held down is let go, or the window is seen again).
void WinHost::wait_input(unsigned ms, const plat::InputWatch& watch)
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
        Sleep(ms);
    }
    p.empty_streak = 0;
    p.last_poll_us = p.us();
}

// Each step of an opening or closing animation takes its share of the
// animation's time, so that it is seen instead of flashing by. The steps run
// against one running deadline: a slow step is made up by the next ones.
void WinHost::animation_step()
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

void WinHost::input_poll(plat::Poll what)
{
    Impl& p = *p_;
    if (!p.window) {
        // Without a window there is nobody to press a key: the program is
        // not kept waiting.
        if (what == plat::Poll::Keyboard && plat::keyboard_pending() == 0)
            plat::keyboard_push(13, 0);
        return;
    }
    // Only input is news: a program that drew something and came straight
    // back is waiting all the same, and the frame goes out before the sleep.
    bool news = p.pump();
    uint64_t now = p.us();
    bool quick = now - p.last_poll_us < QUICK_US;
    p.present_if_due();
    if (p.woken || news || !quick || ++p.empty_streak < IDLE_STREAK) {
        if (p.woken || news || !quick)
            p.empty_streak = 0;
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
    p.wait_until(deadline, Impl::Until::AnyEvent);
    p.empty_streak = 0;
    p.last_poll_us = p.us();
}

}  // namespace win
