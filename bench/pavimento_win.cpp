// The floor under the Windows program's figures: the least a Win32 program
// with a window of the program's size can cost while it waits.
//
//   ligar-bench-pavimento-win attesa [SCALE]      a 640 x 480 picture at SCALE
//                                                 (default 1), blocked in GetMessage
//   ligar-bench-pavimento-win lampeggio [SCALE]   the same, blinking one 8 x 8 cell
//                                                 as a text field's cursor does
//                                                 (120 ms on, 60 ms off)
//
// They run until their window is closed or they are stopped.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

int scale = 1;
bool blink = false;
bool on = false;

void cell(HWND w)
{
    HDC dc = GetDC(w);
    RECT r{128 * scale, 455 * scale, 136 * scale, 463 * scale};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(on ? BLACK_BRUSH : LTGRAY_BRUSH)));
    ReleaseDC(w, dc);
}

LRESULT CALLBACK proc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        EndPaint(w, &ps);
        return 0;
    }
    case WM_TIMER:
        on = !on;
        cell(w);
        SetTimer(w, 1, on ? 120 : 60, nullptr);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(w, msg, wp, lp);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "attesa") != 0 && std::strcmp(argv[1], "lampeggio") != 0))
        return 2;
    blink = std::strcmp(argv[1], "lampeggio") == 0;
    scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSW c{};
    c.lpfnWndProc = proc;
    c.hInstance = inst;
    c.lpszClassName = L"LigarPavimento";
    RegisterClassW(&c);
    RECT r{0, 0, 640 * scale, 480 * scale};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    HWND w = CreateWindowW(L"LigarPavimento", L"Ligar pavimento", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, inst, nullptr);
    if (!w)
        return 1;
    if (blink)
        SetTimer(w, 1, 60, nullptr);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
