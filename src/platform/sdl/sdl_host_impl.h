// What the SDL host's parts share: the window, its picture, the clock and the
// waits (sdl_window.cpp shows the picture, sdl_events.cpp turns SDL's events
// into the platform's, sdl_wait.cpp waits for them, sdl_host.cpp is the
// interface the platform calls).
#pragma once

#include <SDL.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host_calls.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_host.h"

namespace sdl {

using Clock = std::chrono::steady_clock;

constexpr uint64_t NEVER = UINT64_MAX;

// What the user should read also where the program was started from: a
// failed print, a picture saved, a window that cannot open.
void say(std::FILE* to, const std::string& utf8);

struct SdlHost::Impl {
    Clock::time_point start = Clock::now();

    SDL_Window* window = nullptr;
    // The window's own surface, or where there is a GPU a renderer and its texture.
    SDL_Surface* surface = nullptr;
    bool surface_stale = true;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // The picture in the window: whole multiples of it while they fit, so
    // every pixel of the program is the same square, letterboxed; a window
    // smaller than the picture shrinks it.
    int win_w = 0, win_h = 0;
    int scale = 1;     // 0 when shrunk
    SDL_Rect place{};  // where the picture lies in the window

    std::vector<uint8_t> composed = std::vector<uint8_t>(SCREEN_W * SCREEN_H);
    std::vector<uint8_t> shown = std::vector<uint8_t>(SCREEN_W * SCREEN_H);  // what the window shows
    std::vector<uint32_t> pixels = std::vector<uint32_t>(SCREEN_W * SCREEN_H);
    SDL_Surface* picture = nullptr;  // pixels as a surface, for the shrunk window
    uint32_t palette[16]{};          // ARGB, for the texture and the picture
    uint32_t native[16]{};           // in the window surface's own format
    plat::Rect cursor_was{};         // where the cursor was last shown
    bool cursor_shown = false;

    uint64_t shown_generation = 0;
    bool shown_once = false;
    bool redraw = false;  // the window lost its picture (exposed, resized)
    // Unmapped or minimised: nothing is drawn for nobody, and a loop that
    // only paces a blinking cursor sleeps until the window is seen again.
    bool hidden = false;
    bool seen_again = false;
    plat::FramePacing frames;
    // A frame that only moves the cursor waits for no frame's time of its
    // own: it goes out with the first move that finds a frame's time passed
    // since the last one, or a frame after the first move it holds, when the
    // pointer stops. A pointer moving faster than the display then costs no
    // wake-ups beyond its own events and the frames shown.
    uint64_t cursor_generation = 0;  // the framebuffer's, when only the cursor moved since the last frame
    uint64_t cursor_held_us = 0;     // when the first move not yet shown came

    uint64_t last_poll_us = 0;
    int empty_streak = 0;
    // What the events handled since these were cleared were: the pointer's
    // motion, anything else.
    bool pointer_news = false;
    bool input_news = false;
    uint64_t animation_due_us = 0;
    uint64_t clock_reads_polled = 0;
    uint64_t clock_reads_paced = 0;
    uint64_t generation_paced = 0;

    // A signal's wake: a thread waits on the platform's pipe and puts an
    // event into SDL's queue, which ends SDL's own wait.
    uint32_t wake_event = 0;
    std::thread waker;
    int waker_stop[2] = {-1, -1};
    bool woken = false;

    Speaker speaker;
    std::unique_ptr<plat::PrinterBackend> printer;

    std::string title = "Ligar";
    // The window's size out of full screen, kept for the next start.
    int windowed_w = 0, windowed_h = 0;

    bool terminal_line_open = false;  // console text on the terminal without its line end
    bool terminal_raw = false;
    termios terminal_saved{};

    uint64_t us() const
    {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }

    // The window and its picture (sdl_window.cpp).
    bool open();
    bool start_video();
    bool open_window(const plat::WindowState* last);
    bool open_surface();
    bool open_renderer();
    void close();
    void fit_picture();
    bool frame_pending() const
    {
        return window && !hidden && (!shown_once || redraw || plat::framebuffer_generation() != shown_generation);
    }
    void present();
    void show_surface(const SDL_Rect* changed, int n, bool whole);
    bool fresh_surface();
    void scale_into_surface(const SDL_Rect& r);
    void show_renderer(const SDL_Rect* changed, int n);
    bool present_if_due();
    uint64_t until_due() const;
    bool only_cursor_pending() const;
    void set_icon();
    void show_title();
    void remember_state();
    void toggle_full_screen();
    void screenshot();

    // SDL's events as the platform's (sdl_events.cpp).
    bool pump();
    void handle(const SDL_Event& ev);
    void window_event(const SDL_WindowEvent& ev);
    void button(const SDL_MouseButtonEvent& ev);
    void pointer_moved();
    void start_waker();
    void stop_waker();
    void terminal_key();
    void terminal_restore();

    // The waits (sdl_wait.cpp).
    enum class Until { Deadline, Input, AnyEvent };
    void wait_until(uint64_t deadline_us, Until until, const plat::InputWatch* watch = nullptr);
    uint64_t release_due_us() const;
};

}  // namespace sdl
