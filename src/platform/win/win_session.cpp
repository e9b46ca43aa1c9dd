// The end of the user's session. Windows asks every window whether it may
// end (WM_QUERYENDSESSION), then tells it that it ends (WM_ENDSESSION), and
// once a program has answered that it may be ended at any moment. The
// program's own window answers on the program's thread, between two looks
// for input, where nothing can be saved before the answer; so a window of
// this watcher's thread, which the session asks too, holds its answer until
// the program has saved its work and ended, as it does at a signal on Linux.
#include "platform/win/win_host_impl.h"

namespace win {

namespace {

constexpr wchar_t WATCHER_CLASS[] = L"LigarSessione";
// Longer than any save; the session ends then whatever the program does.
constexpr DWORD LONGEST_SAVE_MS = 20000;

HWND program_window = nullptr;
HANDLE program_ended = nullptr;  // set when the program has done with its window

LRESULT CALLBACK watcher_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (wp && program_window) {
            PostMessageW(program_window, WM_LIGAR_SESSION_END, 0, 0);
            // The program ends the process when it has saved.
            WaitForSingleObject(program_ended, LONGEST_SAVE_MS);
        }
        return 0;
    default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

DWORD WINAPI watch(void* instance)
{
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = watcher_proc;
    c.hInstance = static_cast<HINSTANCE>(instance);
    c.lpszClassName = WATCHER_CLASS;
    RegisterClassExW(&c);
    // A top-level window that is never shown: a message-only one is not asked.
    HWND w = CreateWindowExW(0, WATCHER_CLASS, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                             static_cast<HINSTANCE>(instance), nullptr);
    if (!w)
        return 1;
    HANDLE ended = program_ended;
    while (MsgWaitForMultipleObjects(1, &ended, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
    }
    DestroyWindow(w);
    return 0;
}

}  // namespace

void WinHost::Impl::start_watcher()
{
    if (watcher)
        return;
    program_window = window;
    if (!program_ended)
        program_ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(program_ended);
    watcher = CreateThread(nullptr, 0, watch, instance, 0, nullptr);
}

void WinHost::Impl::stop_watcher()
{
    if (!watcher)
        return;
    // The program ends after the session's end asked it to: the watcher
    // holds the session up until the process has gone.
    if (session_ending)
        return;
    SetEvent(program_ended);
    WaitForSingleObject(watcher, 1000);
    CloseHandle(watcher);
    watcher = nullptr;
    program_window = nullptr;
}

}  // namespace win
