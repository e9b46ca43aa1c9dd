#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_host_impl.h"
#include "platform/sdl/sdl_keys.h"

namespace sdl {

// One look at the display's connection, then what it brought: SDL_PollEvent
// would look again for every event, and once more to find none.
bool SdlHost::Impl::pump()
{
    SDL_PumpEvents();
    bool any = false;
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle(ev);
        any = true;
    }
    return any;
}

void SdlHost::Impl::pointer_moved()
{
    // Window pixels to picture pixels; letterbox borders map outside the
    // picture and are clamped to its edge.
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    double fx = static_cast<double>(wx - place.x) * SCREEN_W / place.w;
    double fy = static_cast<double>(wy - place.y) * SCREEN_H / place.h;
    int x = std::clamp(static_cast<int>(std::floor(fx)), 0, SCREEN_W - 1);
    int y = std::clamp(static_cast<int>(std::floor(fy)), 0, SCREEN_H - 1);
    uint64_t before = plat::framebuffer_generation();
    bool nothing_pending = shown_once && !redraw && before == shown_generation;
    bool only_moves = nothing_pending || only_cursor_pending();
    plat::mouse_host_position(x, y);
    if (plat::framebuffer_generation() == before || !only_moves)
        return;
    if (nothing_pending)
        cursor_held_us = us();
    cursor_generation = plat::framebuffer_generation();
}

void SdlHost::Impl::handle(const SDL_Event& ev)
{
    if (wake_event && ev.type == wake_event) {
        woken = true;
        return;
    }
    if (ev.type == SDL_MOUSEMOTION)
        pointer_news = true;
    else
        input_news = true;
    switch (ev.type) {
    case SDL_QUIT: plat::request_window_close(); break;
    case SDL_WINDOWEVENT: window_event(ev.window); break;
    case SDL_RENDER_TARGETS_RESET: redraw = true; break;
    case SDL_RENDER_DEVICE_RESET:
        if (renderer) {
            SDL_DestroyTexture(texture);
            texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H);
        }
        redraw = true;
        break;
    case SDL_KEYDOWN:
        frames.answer();
        switch (key_down(ev.key)) {
        case KeyAction::ToggleFullScreen: toggle_full_screen(); break;
        case KeyAction::Screenshot: screenshot(); break;
        case KeyAction::None: break;
        }
        break;
    case SDL_TEXTINPUT:
        frames.answer();
        text_typed(ev.text.text);
        break;
    case SDL_MOUSEMOTION: pointer_moved(); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: button(ev.button); break;
    default: break;
    }
}

void SdlHost::Impl::window_event(const SDL_WindowEvent& ev)
{
    switch (ev.event) {
    case SDL_WINDOWEVENT_CLOSE:
        // In the main menu the close button asks the program's own exit
        // questions; anywhere else the work in memory is kept for the
        // user and the program ends (the application's quit hook).
        plat::request_window_close();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (!(SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
            windowed_w = ev.data1;
            windowed_h = ev.data2;
        }
        fit_picture();
        // The picture moved under a pointer that did not: the cursor goes
        // where the pointer now is on it.
        pointer_moved();
        break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: hidden = true; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        seen_again = seen_again || hidden;
        hidden = false;
        redraw = true;
        break;
    default: break;
    }
}

void SdlHost::Impl::button(const SDL_MouseButtonEvent& ev)
{
    pointer_moved();
    // The driver's bits: left, right, middle.
    int b = ev.button == SDL_BUTTON_LEFT     ? 0
            : ev.button == SDL_BUTTON_RIGHT  ? 1
            : ev.button == SDL_BUTTON_MIDDLE ? 2
                                             : -1;
    bool down = ev.type == SDL_MOUSEBUTTONDOWN;
    if (b >= 0)
        plat::mouse_host_button(b, down, us() / 1000);
    if (down)
        frames.answer();
}

void SdlHost::Impl::start_waker()
{
    int fd = plat::wake_host_fd();
    if (fd < 0 || waker.joinable() || pipe2(waker_stop, O_CLOEXEC) != 0)
        return;
    if (!wake_event)
        wake_event = SDL_RegisterEvents(1);
    uint32_t type = wake_event;
    int stop = waker_stop[0];
    waker = std::thread([fd, stop, type] {
        pollfd p[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
        for (;;) {
            if (poll(p, 2, -1) < 0)
                continue;
            if (p[1].revents)
                return;
            if (p[0].revents & POLLIN) {
                plat::wake_host_drain();
                SDL_Event ev{};
                ev.type = type;
                SDL_PushEvent(&ev);
            }
        }
    });
}

void SdlHost::Impl::stop_waker()
{
    if (waker.joinable()) {
        char c = 's';
        ssize_t r = write(waker_stop[1], &c, 1);
        (void)r;
        waker.join();
    }
    for (int& fd : waker_stop) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

// Without a window the only keyboard is the terminal's, read a key at a time
// without echo while the program looks for one. A program whose input is not
// a terminal has nobody to press a key, so it is not kept waiting.
void SdlHost::Impl::terminal_key()
{
    std::fflush(stdout);
    if (!isatty(STDIN_FILENO)) {
        plat::keyboard_push(13, 0);
        return;
    }
    if (!terminal_raw && tcgetattr(STDIN_FILENO, &terminal_saved) == 0) {
        termios t = terminal_saved;
        t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        terminal_raw = tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0;
    }
    // A short wait, so that a check for a key returns and a wait for one does not spin.
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 50) != 1)
        return;
    unsigned char c = 0;
    if (read(STDIN_FILENO, &c, 1) != 1)
        c = 13;  // the terminal has gone: as good as a key
    plat::keyboard_push(c == '\n' ? 13 : c, 0);
}

void SdlHost::Impl::terminal_restore()
{
    if (terminal_raw)
        tcsetattr(STDIN_FILENO, TCSANOW, &terminal_saved);
    terminal_raw = false;
}

}  // namespace sdl
