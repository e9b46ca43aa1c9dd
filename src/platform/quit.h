// Requests to end the program that do not come through its own exit: the
// window's close button, and the signals a logout or a shutdown sends
// (SIGTERM, SIGHUP). A signal only sets a flag and wakes a host asleep until
// input (platform/wake.h); the platform notices it at
// its next wait (a key poll, a mouse read, a delay), in the program's own
// thread, and hands it to the hook the application registered, which can
// then save the work in memory and end the program properly.
#pragma once

namespace plat {

// Leaving: the page of a browser is being left (closed, reloaded, another
// address): the work in memory is to be kept, and the program does not end
// (the page may yet come back); the hook must return without waiting.
enum class QuitReason { WindowClosed, Signal, Leaving };

// True when the application has dealt with the request; it normally ends the
// program and never returns. False for a window's close means: take it as the
// Esc key (the program's own exit questions); for a signal the program ends
// with 128 + the signal's number. Without a hook it is the same as false.
using QuitHook = bool (*)(QuitReason reason, int signal);
void set_quit_hook(QuitHook hook);

// What hosts report (the close button, a signal) is in platform/host_calls.h.

// The platform's waits call this: a waiting request goes to the hook.
void quit_check();

void quit_reset();

// The page is being left: the hook is run at once with Leaving, from
// wherever the program is waiting, since the page cannot wait for its next
// look; nothing while the hook already runs.
void keep_work_now();

// For the companion commands, which keep no work in memory: where the system
// has no signals (Windows' console), Ctrl+C, Ctrl+Break, the console closed
// and the session's end stop them at once, as the signals stop them on
// Linux, with the status a shell gives such an end (128 + SIGINT, SIGHUP or
// SIGTERM). Nothing to do where there are signals.
#ifdef _WIN32
void end_commands_as_signals_do();
#else
inline void end_commands_as_signals_do() {}
#endif

}  // namespace plat
