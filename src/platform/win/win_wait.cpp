#include "platform/win/win_host_impl.h"

#include <mmsystem.h>

#include <algorithm>

namespace win {

namespace {

// Waits shorter than this need a clock finer than the system's usual 15.6 ms.
constexpr uint64_t SHORT_WAIT_US = 50000;

}  // namespace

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
    p_->pacing.slept(p_->us());
}

// A wait that paces a loop polling for input (see plat::PollPacing).
void WinHost::wait_input(unsigned ms, const plat::InputWatch& watch)
{
    Impl& p = *p_;
    if (p.window)
        p.wait_until(p.pacing.input_wait_deadline(p.us(), ms, p.hidden), Impl::Until::Input, &watch);
    else
        Sleep(ms);
    p.pacing.input_waited(p.us());
}

void WinHost::animation_step()
{
    if (!p_->window)
        return;
    p_->wait_until(p_->pacing.animation_deadline(p_->us()), Impl::Until::Deadline);
    p_->pacing.polled(p_->us());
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
    bool news = p.pump() || p.woken;
    p.woken = false;
    uint64_t now = p.us();
    p.present_if_due();
    uint64_t deadline = 0;
    if (!p.pacing.poll_sleeps(news, now, &deadline)) {
        p.pacing.polled(p.us());
        return;
    }
    p.wait_until(deadline, Impl::Until::AnyEvent);
    p.pacing.slept(p.us());
}

}  // namespace win
