#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/host_calls.h"

// The page's side (ligar_web.js).
extern "C" {
int ligar_web_open(void);
void ligar_web_close(void);
int ligar_web_next_event(int* kind_and_values, char* code, int code_size);
void ligar_web_show(const uint8_t* rgba, int x, int y, int w, int h);
int ligar_web_wait(int ms, int for_input);
void ligar_web_tone(int hz);
void ligar_web_keyboard(int wanted);
void ligar_web_title(const char* utf8);
void ligar_web_console(const char* utf8, int n);
void ligar_web_ended(int code);
int ligar_web_hidden(void);
}

namespace web {

namespace {

constexpr uint64_t NEVER = plat::PollPacing::NEVER;
constexpr int MAX_RECTS = 16;
// The page is given back at least this often, whatever the program does.
constexpr uint64_t YIELD_US = 20000;

// What the page's queue holds.
enum Kind { NONE = 0, KEY = 1, TEXT = 2, BUTTON = 3, POINTER = 4, VISIBILITY = 5, CLOSE = 6, WORK = 7 };

uint64_t us_now() { return static_cast<uint64_t>(emscripten_get_now() * 1000.0); }

// The 16 colours, as the canvas takes them (RGBA in memory order).
constexpr uint32_t rgba_of(uint32_t rgb)
{
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace

struct WebHost::Impl {
    bool open = false;
    bool hidden = false;
    // The page is seen again: a wait for input that slept for good while
    // nothing was seen ends, so that what moves on the screen (a text
    // field's cursor) moves again.
    bool seen_again = false;
    uint64_t shown_generation = 0;
    bool shown_once = false;
    uint64_t last_yield_us = 0;  // when the page last had the browser's thread
    plat::FramePacing frames;
    // What the program wants of the keyboard drawn on a phone's screen, and
    // what the page was last told: it hears only when the program waits, so
    // that a field closed and the next one opened at once (the two scores of
    // a match) leave the keyboard where it is.
    bool text_wanted = false;
    bool text_told = false;

    plat::Rect cursor_was{};
    bool cursor_shown = false;
    std::vector<uint8_t> composed = std::vector<uint8_t>(SCREEN_W * SCREEN_H);
    std::vector<uint32_t> rgba = std::vector<uint32_t>(SCREEN_W * SCREEN_H);
    uint32_t palette[16];

    plat::PollPacing pacing;
    std::unique_ptr<plat::PrinterBackend> printer;

    Impl()
    {
        for (int i = 0; i < 16; i++)
            palette[i] = rgba_of(plat::palette_rgb(i));
    }

    bool frame_pending() const
    {
        return open && !hidden && (!shown_once || plat::framebuffer_generation() != shown_generation);
    }
    uint64_t until_due() const { return frames.until_due(us_now()); }
    void present();
    bool present_if_due();
    bool pump();
    enum class Until { Deadline, Input, AnyEvent };
    void wait_until(uint64_t deadline_us, Until until, const plat::InputWatch* watch = nullptr);
};

void WebHost::Impl::present()
{
    bool whole = !shown_once;
    shown_generation = plat::framebuffer_generation();
    shown_once = true;
    frames.shown(us_now());
    plat::Rect todo[MAX_RECTS + 2];
    int n = plat::frame_rects(todo, MAX_RECTS, whole, cursor_was, cursor_shown);
    for (int i = 0; i < n; i++) {
        const plat::Rect& r = todo[i];
        plat::compose_cursor(plat::framebuffer(), composed.data(), r);
        for (int y = r.y0; y <= r.y1; y++) {
            const uint8_t* from = &composed[static_cast<size_t>(y * SCREEN_W)];
            uint32_t* to = &rgba[static_cast<size_t>(y * SCREEN_W)];
            for (int x = r.x0; x <= r.x1; x++)
                to[x] = palette[from[x] & 15];
        }
        ligar_web_show(reinterpret_cast<const uint8_t*>(rgba.data()), r.x0, r.y0, r.x1 - r.x0 + 1, r.y1 - r.y0 + 1);
    }
}

bool WebHost::Impl::present_if_due()
{
    if (!frame_pending() || until_due() > 0)
        return false;
    frames.spend_due();
    present();
    return true;
}

// Takes what the page has queued since the last look; whether input came.
bool WebHost::Impl::pump()
{
    bool input = false;
    int v[4];
    char code[32];
    for (;;) {
        int kind = ligar_web_next_event(v, code, sizeof code);
        if (kind == NONE)
            break;
        switch (kind) {
        case KEY:
            if (uint8_t k = pc_key(code))
                plat::keyboard_key(k, static_cast<unsigned>(v[0]));
            frames.answer();
            input = true;
            break;
        case TEXT:
            plat::keyboard_text(static_cast<char32_t>(v[0]));
            frames.answer();
            input = true;
            break;
        case BUTTON:
            plat::mouse_host_button(v[0], v[1] != 0, us_now() / 1000);
            frames.answer();
            input = true;
            break;
        case POINTER:
            plat::mouse_host_position(std::clamp(v[0], 0, SCREEN_W - 1), std::clamp(v[1], 0, SCREEN_H - 1));
            input = true;
            break;
        case VISIBILITY:
            hidden = v[0] != 0;
            if (!hidden) {
                shown_once = false;  // the canvas may have lost its picture meanwhile
                seen_again = true;
            }
            input = true;
            break;
        case CLOSE:
            plat::request_window_close();
            input = true;
            break;
        case WORK:
            plat::request_page_work();
            input = true;
            break;
        default: break;
        }
    }
    return input;
}

// Waits giving the page back to the browser, which delivers input meanwhile
// and shows what the program drew. The wait ends at the deadline (NEVER for
// none), or, as asked, when input arrives or at any input.
void WebHost::Impl::wait_until(uint64_t deadline_us, Until until, const plat::InputWatch* watch)
{
    for (;;) {
        bool input = pump();
        if (plat::quit_pending())
            return;
        if (seen_again) {
            seen_again = false;
            if (until == Until::Input)
                return;
        }
        if ((until == Until::Input && watch && watch->arrived()) || (until == Until::AnyEvent && input))
            return;
        present_if_due();
        uint64_t now = us_now();
        if (now >= deadline_us)
            return;
        uint64_t until_us = deadline_us;
        if (frame_pending())
            until_us = std::min(until_us, now + std::max<uint64_t>(until_due(), 1000));
        uint64_t release_ms;
        if (plat::mouse_release_due(release_ms))
            until_us = std::min(until_us, std::max(release_ms * 1000, now + 1000));
        int ms = until_us == NEVER ? -1 : static_cast<int>(std::min<uint64_t>((until_us - now + 999) / 1000, 1u << 30));
        if (text_told != text_wanted) {
            text_told = text_wanted;
            ligar_web_keyboard(text_wanted ? 1 : 0);
        }
        ligar_web_wait(ms, until == Until::Deadline ? 0 : 1);
        last_yield_us = us_now();
    }
}

WebHost::WebHost() : p_(std::make_unique<Impl>()) { p_->printer = plat::make_system_printer(); }

WebHost::~WebHost() = default;

bool WebHost::open_display()
{
    p_->open = ligar_web_open() != 0;
    p_->shown_once = false;
    p_->hidden = ligar_web_hidden() != 0;
    return p_->open;
}

void WebHost::close_display()
{
    ligar_web_tone(0);
    if (p_->open)
        ligar_web_close();
    p_->open = false;
}

uint64_t WebHost::now_ms() { return us_now() / 1000; }

void WebHost::delay(unsigned ms)
{
    p_->wait_until(us_now() + static_cast<uint64_t>(ms) * 1000, Impl::Until::Deadline);
    p_->pacing.slept(us_now());
}

void WebHost::wait_input(unsigned ms, const plat::InputWatch& watch)
{
    Impl& p = *p_;
    p.wait_until(p.pacing.input_wait_deadline(us_now(), ms, p.hidden), Impl::Until::Input, &watch);
    p.pacing.input_waited(us_now());
}

void WebHost::time_of_day(int& hour, int& minute, int& second, int& hundredth)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::time_t t = now.tv_sec;
    std::tm tm{};
    localtime_r(&t, &tm);
    hour = tm.tm_hour;
    minute = tm.tm_min;
    second = tm.tm_sec;
    hundredth = static_cast<int>(now.tv_nsec / 10000000);
}

void WebHost::animation_step()
{
    p_->wait_until(p_->pacing.animation_deadline(us_now()), Impl::Until::Deadline);
    p_->pacing.polled(us_now());
}

void WebHost::input_poll(plat::Poll)
{
    Impl& p = *p_;
    bool news = p.pump();
    uint64_t now = us_now();
    p.present_if_due();
    uint64_t deadline = 0;
    if (!p.pacing.poll_sleeps(news, now, &deadline)) {
        // A loop that polls more slowly than the pace takes for quick (on a
        // busy machine) never sleeps; but in a page nothing reaches the
        // program, not even the input it polls for, until the browser has
        // its thread back: it is given back now and then all the same.
        if (now - p.last_yield_us >= YIELD_US) {
            ligar_web_wait(0, 1);
            p.last_yield_us = us_now();
        }
        p.pacing.polled(us_now());
        return;
    }
    p.wait_until(deadline, Impl::Until::AnyEvent);
    p.pacing.slept(us_now());
}

void WebHost::sound(unsigned hz) { ligar_web_tone(static_cast<int>(hz)); }

void WebHost::nosound() { ligar_web_tone(0); }

// The page may not move the user's pointer.
void WebHost::mouse_warp(int, int) {}

void WebHost::console_output(const char* bytes, std::size_t n, bool graphics_on)
{
    if (graphics_on || n == 0)
        return;
    std::string text = plat::cp437_to_utf8(std::string(bytes, n));
    ligar_web_console(text.data(), static_cast<int>(text.size()));
}

plat::PrinterBackend& WebHost::printer() { return *p_->printer; }

void WebHost::title_changed(const char* utf8) { ligar_web_title(utf8); }

void WebHost::text_entry(bool wanted) { p_->text_wanted = wanted; }

void WebHost::exit_program(int code)
{
    ligar_web_tone(0);
    if (p_->open && p_->frame_pending())
        p_->present();
    ligar_web_ended(code);
    emscripten_force_exit(code);
    std::abort();
}

}  // namespace web
