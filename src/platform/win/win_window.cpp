#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/win/win_host_impl.h"

namespace win {

namespace {

constexpr int MAX_RECTS = 32;
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x2;
#endif
constexpr wchar_t WINDOW_CLASS[] = L"LigarFinestra";
// The program's icon in its resources.
constexpr int ICON_ID = 1;

// The outer rectangle of a window whose client area is w x h at (0, 0).
RECT outer_rect(int w, int h, DWORD style)
{
    RECT r{0, 0, w, h};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    return r;
}

bool register_class(HINSTANCE instance, WNDPROC proc)
{
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = proc;
    c.hInstance = instance;
    c.lpszClassName = WINDOW_CLASS;
    // The program draws its own cursor over the picture, and all of the
    // client area itself.
    c.hCursor = nullptr;
    c.hbrBackground = nullptr;
    c.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ICON_ID), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    c.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(ICON_ID), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    return RegisterClassExW(&c) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

// The window at the largest whole scale that fits the desktop's work area,
// or as the user left it when that still fits.
bool WinHost::Impl::open()
{
    if (window)
        return true;
    if (!register_class(instance, window_proc)) {
        say(stderr, "la finestra non si apre: la sua classe non si registra");
        return false;
    }
    auto& h = bitmap_info.header;
    h.biSize = sizeof h;
    h.biWidth = SCREEN_W;
    h.biHeight = SCREEN_H;  // bottom-up
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    h.biClrUsed = 16;
    for (int i = 0; i < 16; i++) {
        uint32_t rgb = plat::palette_rgb(i);
        bitmap_info.colours[i] = {static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb >> 16), 0};
    }
    timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    timer_fine = timer != nullptr;
    if (!timer)
        timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    wake = static_cast<HANDLE>(plat::wake_host_event());

    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1)
        frames.set_refresh(mode.dmDisplayFrequency);

    RECT work{0, 0, SCREEN_W, SCREEN_H};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int work_w = work.right - work.left, work_h = work.bottom - work.top;
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame = outer_rect(0, 0, style);
    int s = std::max(1, std::min(static_cast<int>(work_w - (frame.right - frame.left)) / SCREEN_W,
                                 static_cast<int>(work_h - (frame.bottom - frame.top)) / SCREEN_H));
    int w = SCREEN_W * s, hh = SCREEN_H * s;
    plat::WindowState last;
    bool remembered = plat::read_window_state(plat::window_state_path(), last);
    if (remembered && last.width > 0 && last.width <= work_w && last.height <= work_h) {
        w = last.width;
        hh = last.height;
    }
    // The picture in the middle of the work area; a window as large as the
    // work area has its side borders beyond it, never its title bar.
    RECT outer = outer_rect(w, hh, style);
    int x = static_cast<int>(work.left + (work_w - w) / 2 + outer.left);
    int y = work.top + std::max(0, (work_h - static_cast<int>(outer.bottom - outer.top)) / 2);
    window = CreateWindowExW(0, WINDOW_CLASS, wide(title).c_str(), style, x, y, outer.right - outer.left,
                             outer.bottom - outer.top, nullptr, nullptr, instance, this);
    if (!window) {
        say(stderr, "la finestra non si apre (errore " + std::to_string(GetLastError()) + ")");
        return false;
    }
    windowed_w = w;
    windowed_h = hh;
    RECT client;
    GetClientRect(window, &client);
    fit_picture(client.right, client.bottom);
    ShowWindow(window, SW_SHOWNORMAL);
    if (remembered && last.full_screen)
        toggle_full_screen();
    shown_once = false;
    cursor_shown = false;
    start_watcher();
    return true;
}

void WinHost::Impl::close()
{
    if (window) {
        remember_state();
        DestroyWindow(window);
        window = nullptr;
    }
    stop_watcher();
    if (timer)
        CloseHandle(timer);
    timer = nullptr;
}

void WinHost::Impl::fit_picture(int w, int h)
{
    client_w = w;
    client_h = h;
    if (w >= SCREEN_W && h >= SCREEN_H) {
        scale = std::min(w / SCREEN_W, h / SCREEN_H);
        place = {(w - SCREEN_W * scale) / 2, (h - SCREEN_H * scale) / 2, SCREEN_W * scale, SCREEN_H * scale};
    } else {
        scale = 0;
        double f = std::min(static_cast<double>(w) / SCREEN_W, static_cast<double>(h) / SCREEN_H);
        int pw = std::max(1, static_cast<int>(SCREEN_W * f)), ph = std::max(1, static_cast<int>(SCREEN_H * f));
        place = {(w - pw) / 2, (h - ph) / 2, pw, ph};
    }
    redraw = true;
}

// One rectangle of what the window shows, from the bitmap to the screen,
// each pixel a square of the scale.
void WinHost::Impl::show(HDC dc, const plat::Rect& r)
{
    int w = r.x1 - r.x0 + 1, h = r.y1 - r.y0 + 1;
    if (scale > 0)
        StretchDIBits(dc, place.x + r.x0 * scale, place.y + r.y0 * scale, w * scale, h * scale, r.x0,
                      SCREEN_H - 1 - r.y1, w, h, bitmap.data(), reinterpret_cast<const BITMAPINFO*>(&bitmap_info),
                      DIB_RGB_COLORS, SRCCOPY);
    else
        StretchDIBits(dc, place.x, place.y, place.w, place.h, 0, 0, SCREEN_W, SCREEN_H, bitmap.data(),
                      reinterpret_cast<const BITMAPINFO*>(&bitmap_info), DIB_RGB_COLORS, SRCCOPY);
}

// The whole client area: the picture and black around it.
void WinHost::Impl::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    SetStretchBltMode(dc, COLORONCOLOR);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT around[4] = {{0, 0, client_w, place.y},
                      {0, place.y + place.h, client_w, client_h},
                      {0, place.y, place.x, place.y + place.h},
                      {place.x + place.w, place.y, client_w, place.y + place.h}};
    for (const RECT& r : around)
        if (r.right > r.left && r.bottom > r.top)
            FillRect(dc, &r, black);
    show(dc, {0, 0, SCREEN_W - 1, SCREEN_H - 1});
    EndPaint(window, &ps);
}

// Only what changed since the last frame goes out: the rectangles drawn on,
// and where the cursor was and is.
void WinHost::Impl::present()
{
    bool whole = redraw || !shown_once || scale == 0;
    shown_generation = plat::framebuffer_generation();
    shown_once = true;
    frames.shown(us());

    plat::Rect todo[MAX_RECTS + 2];
    int n = plat::frame_rects(todo, MAX_RECTS, whole, cursor_was, cursor_shown);
    for (int i = 0; i < n; i++) {
        const plat::Rect& r = todo[i];
        plat::compose_cursor(plat::framebuffer(), composed.data(), r);
        for (int y = r.y0; y <= r.y1; y++)
            std::memcpy(&bitmap[static_cast<size_t>((SCREEN_H - 1 - y) * SCREEN_W + r.x0)],
                        &composed[static_cast<size_t>(y * SCREEN_W + r.x0)], static_cast<size_t>(r.x1 - r.x0 + 1));
    }
    if (redraw) {
        // The borders too: the whole client area is painted again.
        redraw = false;
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
        return;
    }
    HDC dc = GetDC(window);
    SetStretchBltMode(dc, COLORONCOLOR);
    for (int i = 0; i < n; i++)
        show(dc, todo[i]);
    ReleaseDC(window, dc);
}

// No more often than the display refreshes, but for an answer to input.
bool WinHost::Impl::present_if_due()
{
    if (!frame_pending() || until_due() > 0)
        return false;
    frames.spend_due();
    present();
    return true;
}

uint64_t WinHost::Impl::until_due() const { return frames.until_due(us()); }

void WinHost::Impl::show_title() { SetWindowTextW(window, wide(title).c_str()); }

// Full screen is the whole monitor without a frame; out of it the window
// comes back where and as it was.
void WinHost::Impl::toggle_full_screen()
{
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    if (!full_screen) {
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        before_full_screen.length = sizeof before_full_screen;
        if (!GetWindowPlacement(window, &before_full_screen) ||
            !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &mi))
            return;
        full_screen = true;
        SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style & ~WS_OVERLAPPEDWINDOW));
        SetWindowPos(window, HWND_TOP, mi.rcMonitor.left, mi.rcMonitor.top, mi.rcMonitor.right - mi.rcMonitor.left,
                     mi.rcMonitor.bottom - mi.rcMonitor.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        full_screen = false;
        SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style | WS_OVERLAPPEDWINDOW));
        SetWindowPlacement(window, &before_full_screen);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
}

// The window as the user leaves it, for the next start. A failure costs
// only that: it is said, and the program ends as it was going to.
void WinHost::Impl::remember_state()
{
    std::string why;
    if (!plat::keep_window_state(windowed_w, windowed_h, full_screen, &why))
        say(stderr, why);
}

// The picture as the program drew it, without the pointer, into the folder
// the program works in.
void WinHost::Impl::screenshot()
{
    std::string name;
    int err = 0;
    if (!plat::save_screenshot(plat::framebuffer(), std::time(nullptr), &name, &err)) {
        say(stderr, std::string("immagine dello schermo non salvata: ") + std::strerror(err));
        return;
    }
    wchar_t here[MAX_PATH];
    DWORD n = GetCurrentDirectoryW(MAX_PATH, here);
    std::string where = n > 0 && n < MAX_PATH ? narrow(here) + "\\" + name : name;
    say(stdout, "immagine dello schermo salvata in " + where);
}

}  // namespace win
