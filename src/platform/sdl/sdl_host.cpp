#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/printer.h"
#include "platform/printer_system.h"
#include "platform/quit.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keys.h"

namespace sdl {

namespace {

using Clock = std::chrono::steady_clock;

// A full-screen clear is 223 steps; a quarter of a second for all of them.
constexpr uint64_t ANIMATION_STEP_US = 250000 / 223;
// A caller back within this time, with nothing new, is polling in a loop.
constexpr uint64_t QUICK_US = 2000;
// So many quick empty polls in a row and the program is waiting for the user.
constexpr int IDLE_STREAK = 16;
// The longest nap while idle: SDL wakes at once for input, so this only
// bounds how late a time-driven screen (the clock) notices the time.
constexpr unsigned IDLE_CAP_MS = 50;
// Room the window manager's frame takes around the window.
constexpr int DECORATION = 48;

}  // namespace

struct SdlHost::Impl {
    Clock::time_point start = Clock::now();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<uint8_t> composed = std::vector<uint8_t>(SCHERMO_L * SCHERMO_A);
    std::vector<uint8_t> last_shown = std::vector<uint8_t>(SCHERMO_L * SCHERMO_A);
    std::vector<uint32_t> pixels = std::vector<uint32_t>(SCHERMO_L * SCHERMO_A);
    uint32_t palette[16]{};

    uint64_t shown_generation = 0;
    bool shown_once = false;
    bool redraw = false;          // the window lost its picture (exposed, resized)
    uint64_t last_present_us = 0;
    uint64_t frame_us = 1000000 / 60;

    uint64_t last_poll_us = 0;
    int empty_streak = 0;
    unsigned backoff_ms = 1;
    uint64_t animation_due_us = 0;

    Speaker speaker;
    std::unique_ptr<plat::PrinterBackend> printer;

    bool terminal_line_open = false;  // console text on the terminal without its line end
    bool terminal_raw = false;
    termios terminal_saved{};

    uint64_t us() const
    {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }

    bool open();
    void close();
    void fit_picture();
    bool frame_pending() const { return window && (!shown_once || redraw || plat::framebuffer_generation() != shown_generation); }
    void present();
    bool present_if_due();
    uint64_t until_due() const;
    bool pump();
    void handle(const SDL_Event& ev);
    void pointer_moved();
    void wait_event(unsigned ms);
    void wait_until(uint64_t deadline_us, const plat::InputWatch* watch = nullptr);
    void terminal_key();
    void terminal_restore();
};

bool SdlHost::Impl::open()
{
    if (window)
        return true;
    // The program asks the questions itself when its window is closed.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Only a desktop is a display for us: SDL would otherwise settle for its
    // invisible off-screen driver and the program would run where nobody sees it.
    std::string drivers;
    if (std::getenv("DISPLAY"))
        drivers = "x11";
    if (std::getenv("WAYLAND_DISPLAY"))
        drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty() && !std::getenv("SDL_VIDEODRIVER"))
        return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;

    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        scale = std::max(1, std::min(usable.w / SCHERMO_L, (usable.h - DECORATION) / SCHERMO_A));
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        frame_us = 1000000 / static_cast<uint64_t>(mode.refresh_rate);

    window = SDL_CreateWindow("Ligar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCHERMO_L * scale,
                              SCHERMO_A * scale, SDL_WINDOW_RESIZABLE);
    if (window)
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer && window)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer)
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCHERMO_L, SCHERMO_A);
    if (!texture) {
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window, SCHERMO_L / 2, SCHERMO_A / 2);
    SDL_RenderSetLogicalSize(renderer, SCHERMO_L, SCHERMO_A);
    fit_picture();
    for (int i = 0; i < 16; i++)
        palette[i] = 0xFF000000u | plat::palette_rgb(i);
    // The program draws its own cursor over the picture.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    shown_once = false;
    speaker.open();
    return true;
}

void SdlHost::Impl::close()
{
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Whole multiples of the picture while they fit, so every pixel of the
// program is the same square; a window smaller than the picture shrinks it.
void SdlHost::Impl::fit_picture()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_RenderSetIntegerScale(renderer, w >= SCHERMO_L && h >= SCHERMO_A ? SDL_TRUE : SDL_FALSE);
    redraw = true;
}

void SdlHost::Impl::present()
{
    bool force = redraw || !shown_once;
    shown_generation = plat::framebuffer_generation();
    shown_once = true;
    redraw = false;
    last_present_us = us();
    plat::compose_cursor(plat::framebuffer(), composed.data());
    // Programs touch the picture without changing it; the same frame again
    // would only cost the renderer its work.
    if (!force && composed == last_shown)
        return;
    last_shown = composed;
    for (size_t i = 0; i < composed.size(); i++)
        pixels[i] = palette[composed[i] & 0x0F];
    SDL_UpdateTexture(texture, nullptr, pixels.data(), SCHERMO_L * static_cast<int>(sizeof(uint32_t)));
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

// No more often than the display refreshes.
bool SdlHost::Impl::present_if_due()
{
    if (!frame_pending() || us() - last_present_us < frame_us)
        return false;
    present();
    return true;
}

uint64_t SdlHost::Impl::until_due() const
{
    uint64_t since = us() - last_present_us;
    return since >= frame_us ? 0 : frame_us - since;
}

bool SdlHost::Impl::pump()
{
    bool any = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        handle(ev);
        any = true;
    }
    return any;
}

void SdlHost::Impl::pointer_moved()
{
    // The mouse state is in window pixels (the events carry the renderer's
    // own idea of the picture); letterbox borders map outside the picture.
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer, wx, wy, &lx, &ly);
    int x = std::clamp(static_cast<int>(lx < 0 ? -1 : lx), 0, SCHERMO_L - 1);
    int y = std::clamp(static_cast<int>(ly < 0 ? -1 : ly), 0, SCHERMO_A - 1);
    const plat::MouseState& m = plat::mouse_state();
    if (x != m.x || y != m.y)
        plat::mouse_host_position(x, y);
}

void SdlHost::Impl::handle(const SDL_Event& ev)
{
    switch (ev.type) {
    case SDL_QUIT:
        plat::request_window_close();
        break;
    case SDL_WINDOWEVENT:
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // In the main menu the close button asks the program's own exit
            // questions; anywhere else the work in memory is kept for the
            // user and the program ends (the application's quit hook).
            plat::request_window_close();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fit_picture();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            redraw = true;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
        redraw = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCHERMO_L, SCHERMO_A);
        redraw = true;
        break;
    case SDL_KEYDOWN:
        if (key_down(ev.key) == KeyAction::ToggleFullScreen) {
            bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        break;
    case SDL_TEXTINPUT:
        text_typed(ev.text.text);
        break;
    case SDL_MOUSEMOTION:
        pointer_moved();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        pointer_moved();
        // The driver's bits: left, right, middle.
        int button = ev.button.button == SDL_BUTTON_LEFT    ? 0
                     : ev.button.button == SDL_BUTTON_RIGHT ? 1
                     : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
        if (button >= 0)
            plat::mouse_host_button(button, ev.type == SDL_MOUSEBUTTONDOWN, us() / 1000);
        break;
    }
    default:
        break;
    }
}

void SdlHost::Impl::wait_event(unsigned ms)
{
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, static_cast<int>(ms)))
        handle(ev);
}

// Waits keeping the window alive: input that arrives meanwhile is kept and
// the picture keeps showing what the program draws. With a watch, input that
// arrives ends the wait.
void SdlHost::Impl::wait_until(uint64_t deadline_us, const plat::InputWatch* watch)
{
    for (;;) {
        pump();
        if (watch && watch->arrived())
            return;
        present_if_due();
        uint64_t now = us();
        if (now >= deadline_us)
            return;
        uint64_t left = deadline_us - now;
        if (frame_pending())
            left = std::min(left, std::max<uint64_t>(until_due(), 1000));
        if (left < 1000) {
            std::this_thread::sleep_for(std::chrono::microseconds(left));
            continue;
        }
        wait_event(static_cast<unsigned>(left / 1000));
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

SdlHost::SdlHost() : p_(std::make_unique<Impl>()) { p_->printer = plat::make_system_printer(); }

SdlHost::~SdlHost()
{
    p_->terminal_restore();
    p_->speaker.close();
    p_->close();
}

bool SdlHost::open_display() { return p_->open(); }

void SdlHost::close_display()
{
    p_->speaker.close();
    p_->close();
}

uint64_t SdlHost::now_ms() { return p_->us() / 1000; }

void SdlHost::delay(unsigned ms)
{
    if (p_->window)
        p_->wait_until(p_->us() + static_cast<uint64_t>(ms) * 1000);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    p_->empty_streak = 0;
    p_->last_poll_us = p_->us();
}

void SdlHost::wait_input(unsigned ms, const plat::InputWatch& watch)
{
    if (p_->window) {
        p_->wait_until(p_->us() + static_cast<uint64_t>(ms) * 1000, &watch);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    p_->empty_streak = 0;
    p_->last_poll_us = p_->us();
}

void SdlHost::time_of_day(int& hour, int& minute, int& second, int& hundredth)
{
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
    hundredth = static_cast<int>(ms / 10);
}

// Each step of an opening or closing animation takes its share of the
// animation's time, so that it is seen instead of flashing by. The steps run
// against one running deadline: a slow step is made up by the next ones.
void SdlHost::animation_step()
{
    if (!p_->window)
        return;
    uint64_t now = p_->us();
    if (p_->animation_due_us + 20000 < now)
        p_->animation_due_us = now;
    p_->animation_due_us += ANIMATION_STEP_US;
    p_->wait_until(p_->animation_due_us);
    p_->last_poll_us = p_->us();
}

void SdlHost::input_poll(plat::Poll what)
{
    Impl& p = *p_;
    if (!p.window) {
        if (what == plat::Poll::Keyboard && plat::keyboard_pending() == 0)
            p.terminal_key();
        return;
    }
    // Only input is news: a program that drew something and came straight
    // back is waiting all the same, and the frame goes out before the nap.
    bool news = p.pump();
    uint64_t now = p.us();
    bool quick = now - p.last_poll_us < QUICK_US;
    p.present_if_due();
    if (news || !quick || ++p.empty_streak < IDLE_STREAK) {
        if (news || !quick) {
            p.empty_streak = 0;
            p.backoff_ms = 1;
        }
        p.last_poll_us = p.us();
        return;
    }
    // The program is waiting for the user: show what it drew, then sleep
    // until input arrives or a short time has passed, a little longer each
    // time nothing comes.
    unsigned wait = p.backoff_ms;
    if (p.frame_pending())
        wait = static_cast<unsigned>(std::max<uint64_t>(1, (p.until_due() + 999) / 1000));
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, static_cast<int>(wait))) {
        p.handle(ev);
        p.pump();
        p.backoff_ms = 1;
        p.empty_streak = 0;
    } else if (!p.frame_pending()) {
        p.backoff_ms = std::min(p.backoff_ms * 2, IDLE_CAP_MS);
    }
    p.present_if_due();
    p.speaker.idle(now / 1000);
    p.last_poll_us = p.us();
}

void SdlHost::sound(unsigned hz) { p_->speaker.tone(hz); }

void SdlHost::nosound() { p_->speaker.quiet(now_ms()); }

void SdlHost::mouse_warp(int x, int y)
{
    Impl& p = *p_;
    if (!p.window)
        return;
    // Only a pointer that is ours to move: over our window, or in it by focus.
    if (!(SDL_GetWindowFlags(p.window) & (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS)))
        return;
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(p.renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &wx, &wy);
    SDL_WarpMouseInWindow(p.window, wx, wy);
}

void SdlHost::console_output(const char* bytes, std::size_t n, bool graphics_on)
{
    if (graphics_on || n == 0)
        return;
    std::string text = plat::cp437_to_utf8(std::string(bytes, n));
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    p_->terminal_line_open = text.back() != '\n';
}

plat::PrinterBackend& SdlHost::printer() { return *p_->printer; }

void SdlHost::exit_program(int code)
{
    p_->terminal_restore();
    p_->speaker.close();
    p_->close();
    // A message left without its line end would run into the shell's prompt.
    if (p_->terminal_line_open && isatty(STDOUT_FILENO))
        std::fputc('\n', stdout);
    std::fflush(stdout);
    SDL_Quit();
    std::exit(code);
}

}  // namespace sdl
