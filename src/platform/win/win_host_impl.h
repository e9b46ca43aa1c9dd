// What the Win32 host's parts share: the window, its picture, the clock and
// the waits (win_window.cpp shows the picture, win_events.cpp turns the
// window's messages into the platform's events, win_session.cpp hears the
// session end, win_wait.cpp waits, win_host.cpp is the interface the platform
// calls).
#pragma once

#include "platform/win/win_api.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_calls.h"
#include "platform/win/win_audio.h"
#include "platform/win/win_host.h"

namespace win {

constexpr uint64_t NEVER = UINT64_MAX;

// Messages of our own to the window.
constexpr UINT WM_LIGAR_SESSION_END = WM_APP + 1;  // from the session's watcher

// What the user should read also where the program was started from: a
// failed print, a picture saved.
void say(std::FILE* to, const std::string& utf8);
std::wstring wide(const std::string& utf8);
std::string narrow(const wchar_t* utf16);

// Where the picture lies in the window's client area.
struct Place {
    int x = 0, y = 0, w = SCREEN_W, h = SCREEN_H;
};

struct WinHost::Impl {
    LARGE_INTEGER frequency{}, start{};

    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND window = nullptr;
    // The picture in the window: whole multiples of it while they fit, so
    // every pixel of the program is the same square, letterboxed; a window
    // smaller than the picture shrinks it.
    int client_w = 0, client_h = 0;
    int scale = 1;  // 0 when shrunk
    Place place;

    // The picture as the window shows it, cursor included: row by row as the
    // program draws, and bottom-up as a device-independent bitmap is read,
    // with the 16 colours as its palette.
    std::vector<uint8_t> composed = std::vector<uint8_t>(SCREEN_W * SCREEN_H);
    std::vector<uint8_t> bitmap = std::vector<uint8_t>(SCREEN_W * SCREEN_H);
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[16];
    } bitmap_info{};
    plat::Rect cursor_was{};
    bool cursor_shown = false;

    uint64_t shown_generation = 0;
    bool shown_once = false;
    bool redraw = false;  // the window lost its picture (resized, restored)
    // Minimised: nothing is drawn for nobody, and a loop that only paces a
    // blinking cursor sleeps until the window is seen again.
    bool hidden = false;
    bool seen_again = false;
    plat::FramePacing frames;

    // Input came with the messages just handled.
    bool news = false;
    // The session is ending: the program must look for input at once.
    bool woken = false;

    plat::PollPacing pacing;

    // A timer that wakes within a millisecond; without one (older systems)
    // short waits ask the system for its finest clock while they last.
    HANDLE timer = nullptr;
    bool timer_fine = false;
    // Set by the platform when the program is asked to end from outside.
    HANDLE wake = nullptr;

    // The user's session ending (win_session.cpp).
    HANDLE watcher = nullptr;
    bool session_ending = false;

    Speaker speaker;
    std::unique_ptr<plat::PrinterBackend> printer;

    std::string title = "Ligar";
    // The client area's size out of full screen, kept for the next start.
    int windowed_w = 0, windowed_h = 0;
    bool full_screen = false;
    WINDOWPLACEMENT before_full_screen{};

    wchar_t high_surrogate = 0;  // the first half of a character beyond 16 bits

    uint64_t us() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        uint64_t ticks = static_cast<uint64_t>(now.QuadPart - start.QuadPart);
        uint64_t f = static_cast<uint64_t>(frequency.QuadPart);
        return ticks / f * 1000000 + ticks % f * 1000000 / f;
    }

    // The window and its picture (win_window.cpp).
    bool open();
    void close();
    void fit_picture(int w, int h);
    bool frame_pending() const
    {
        return window && !hidden && (!shown_once || redraw || plat::framebuffer_generation() != shown_generation);
    }
    void present();
    void show(HDC dc, const plat::Rect& r);
    void paint();
    bool present_if_due();
    uint64_t until_due() const;
    void show_title();
    void remember_state();
    void toggle_full_screen();
    void screenshot();

    // The window's messages as the platform's events (win_events.cpp).
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT message(UINT msg, WPARAM wp, LPARAM lp);
    bool key_down(WPARAM vk, LPARAM lp);
    void character(wchar_t unit);
    void pointer_moved(int x, int y);
    void button(int b, bool down);
    bool pump();

    // The session's end (win_session.cpp).
    void start_watcher();
    void stop_watcher();

    // The waits (win_wait.cpp).
    enum class Until { Deadline, Input, AnyEvent };
    void wait_until(uint64_t deadline_us, Until until, const plat::InputWatch* watch = nullptr);
    bool sleep_until(uint64_t wake_us);
};

}  // namespace win
