#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <csignal>

#include "platform/win/win_host_impl.h"
#include "platform/win/win_keys.h"

namespace win {

LRESULT CALLBACK WinHost::Impl::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<Impl*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window = hwnd;
    }
    auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self || self->window != hwnd)
        return DefWindowProcW(hwnd, msg, wp, lp);
    return self->message(msg, wp, lp);
}

// One look at the window's queue, and what it brought; whether input came.
bool WinHost::Impl::pump()
{
    news = false;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return news;
}

LRESULT WinHost::Impl::message(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        if (wp == SIZE_MINIMIZED) {
            hidden = true;
            return 0;
        }
        seen_again = seen_again || hidden;
        hidden = false;
        if (wp == SIZE_RESTORED && !full_screen) {
            windowed_w = LOWORD(lp);
            windowed_h = HIWORD(lp);
        }
        fit_picture(LOWORD(lp), HIWORD(lp));
        return 0;
    case WM_GETMINMAXINFO: {
        RECT r{0, 0, SCREEN_W / 2, SCREEN_H / 2};
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        mm->ptMinTrackSize = {r.right - r.left, r.bottom - r.top};
        return 0;
    }
    case WM_DPICHANGED: {
        const RECT* r = reinterpret_cast<const RECT*>(lp);
        SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETCURSOR:
        // The program draws its own cursor over the picture.
        if (LOWORD(lp) == HTCLIENT) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (key_down(wp, lp))
            return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: return 0;  // Alt or F10 let go would open the window's menu
    case WM_CHAR: character(static_cast<wchar_t>(wp)); return 0;
    case WM_SYSCHAR: return 0;  // Alt with a key: the key brings it
    case WM_MOUSEMOVE:
        pointer_moved(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        news = true;
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        pointer_moved(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        int b = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP ? 0 : msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP ? 1 : 2;
        button(b, msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN);
        return 0;
    }
    case WM_CLOSE:
        // In the main menu the close button asks the program's own exit
        // questions; anywhere else the work in memory is kept for the user
        // and the program ends (the application's quit hook).
        plat::request_window_close();
        news = true;
        return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (!wp)
            return 0;
        [[fallthrough]];
    case WM_LIGAR_SESSION_END:
        // What a signal is on Linux: the work in memory is saved as a
        // recovery before the session ends (the watcher holds it up meanwhile).
        plat::request_signal_quit(SIGTERM);
        session_ending = true;
        woken = true;
        news = true;
        return 0;
    default: break;
    }
    return DefWindowProcW(window, msg, wp, lp);
}

// A key went down; whether it was taken (Alt with F4 is left to Windows,
// which closes the window).
bool WinHost::Impl::key_down(WPARAM vk, LPARAM lp)
{
    unsigned scan = (static_cast<unsigned>(lp) >> 16) & 0xFF;
    bool extended = (lp & (1 << 24)) != 0;
    bool repeat = (lp & (1 << 30)) != 0;
    bool alt = GetKeyState(VK_MENU) < 0;
    news = true;
    frames.answer();
    if (alt && vk == VK_F4)
        return false;
    if ((alt && vk == VK_RETURN) || vk == VK_F11) {
        if (!repeat)
            toggle_full_screen();
        return true;
    }
    if (vk == VK_F12) {
        if (!repeat)
            screenshot();
        return true;
    }
    key_typed(static_cast<unsigned>(vk), scan, extended, held_now());
    return true;
}

void WinHost::Impl::character(wchar_t unit)
{
    news = true;
    frames.answer();
    text_typed(unit, high_surrogate, held_now());
}

// Client pixels to picture pixels; the borders around the picture map
// outside it and are clamped to its edge.
void WinHost::Impl::pointer_moved(int x, int y)
{
    double fx = static_cast<double>(x - place.x) * SCREEN_W / place.w;
    double fy = static_cast<double>(y - place.y) * SCREEN_H / place.h;
    plat::mouse_host_position(std::clamp(static_cast<int>(std::floor(fx)), 0, SCREEN_W - 1),
                              std::clamp(static_cast<int>(std::floor(fy)), 0, SCREEN_H - 1));
}

void WinHost::Impl::button(int b, bool down)
{
    plat::mouse_host_button(b, down, us() / 1000);
    // A drag that leaves the window is still ours until the button is let go.
    if (down) {
        SetCapture(window);
        news = true;
        frames.answer();
    } else if (!(GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0)) {
        ReleaseCapture();
    }
}

}  // namespace win
