// The companion commands' end on Windows' console events: at once, as a
// signal ends them on Linux. Apart from the program's handler, which would
// bring the program's whole request machinery into a command.
#include "platform/quit.h"
#include "platform/quit_win.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace plat {

int console_event_signal(unsigned long event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return 2;
    case CTRL_CLOSE_EVENT: return 1;
    default: return 15;
    }
}

namespace {

BOOL WINAPI on_command_event(DWORD event)
{
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(128 + console_event_signal(event)));
    return TRUE;
}

}  // namespace

void end_commands_as_signals_do() { ::SetConsoleCtrlHandler(on_command_event, TRUE); }

}  // namespace plat
