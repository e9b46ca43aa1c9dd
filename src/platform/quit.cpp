/*
 * Turns a signal or a closed window into a call of the registered hook, made from a wait in the
 * program's own thread. The requests only set flags; quit_check clears a flag, then runs the hook
 * with in_hook set, so that no second call nests inside it. A signal goes first and takes a
 * waiting close with it.
 */
#include "platform/quit.h"

#include <csignal>

#include "platform/host_calls.h"
#include "platform/keyboard.h"
#include "platform/page_work.h"
#include "platform/process.h"
#include "platform/publish.h"

namespace plat {

namespace {

volatile std::sig_atomic_t signal_seen = 0;
bool close_seen = false;
bool in_hook = false;
QuitHook hook = nullptr;

}  // namespace

void set_quit_hook(QuitHook h) { hook = h; }

void request_window_close() { close_seen = true; }

void request_signal_quit(int s) { signal_seen = s; }

bool quit_pending() { return signal_seen != 0 || close_seen || page_work_pending(); }

void quit_check()
{
    // The hook's own save never waits for input; a request that arrives
    // meanwhile is the same request.
    if (in_hook)
        return;
    if (signal_seen) {
        int s = signal_seen;
        signal_seen = 0;
        close_seen = false;
        in_hook = true;
        bool done = hook && hook(QuitReason::Signal, s);
        in_hook = false;
        // Not dealt with, signal 15 ends the program with status 143.
        if (!done)
            program_exit(128 + s);
    }
    if (close_seen) {
        close_seen = false;
        in_hook = true;
        bool done = hook && hook(QuitReason::WindowClosed, 0);
        in_hook = false;
        if (!done)
            keyboard_push(27, 1);
    }
    publish_check();
    page_work_check();
}

void keep_work_now()
{
    if (in_hook || !hook)
        return;
    in_hook = true;
    // The answer is ignored: the program goes on either way.
    hook(QuitReason::Leaving, 0);
    in_hook = false;
}

void quit_reset()
{
    signal_seen = 0;
    close_seen = false;
    in_hook = false;
    hook = nullptr;
}

}  // namespace plat
