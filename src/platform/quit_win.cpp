// Windows sends no signals: a console program hears of Ctrl+C, of its
// console closed and of the session's end through a handler that the system
// runs on a thread of its own, and ends the program when the handler
// returns from the last two. Each is taken as the signal a Linux terminal
// or session sends for it.
#include <csignal>

#include "platform/host_calls.h"
#include "platform/quit.h"
#include "platform/quit_win.h"
#include "platform/wake.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace plat {

namespace {

// The program: Ctrl+C is left to whoever else listens (the program ignores
// it, the headless runner ends by it, as on Linux). The others ask the
// program to end, and the handler waits, for when it returns the system
// ends the program, which may be saving its work meanwhile; the program's
// own end, or the system's patience, ends the wait.
BOOL WINAPI on_program_event(DWORD event)
{
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return FALSE;
    request_signal_quit(console_event_signal(event));
    wake_host();
    ::Sleep(INFINITE);
    return TRUE;
}

}  // namespace

void install_quit_signals() { ::SetConsoleCtrlHandler(on_program_event, TRUE); }

}  // namespace plat
