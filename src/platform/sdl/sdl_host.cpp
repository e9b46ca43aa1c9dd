#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <fcntl.h>
#include <glob.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/host_calls.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/window_state.h"

namespace sdl {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t NEVER = UINT64_MAX;
// A full-screen clear is 223 steps; a quarter of a second for all of them.
constexpr uint64_t ANIMATION_STEP_US = 250000 / 223;
// A caller back within this time, with nothing new, is polling in a loop.
constexpr uint64_t QUICK_US = 2000;
// So many quick empty polls in a row and the program is waiting for the user.
constexpr int IDLE_STREAK = 16;
// A loop that polls for input and also watches the clock is looked at again
// this often; no screen of the program does so, every clock it shows is paced
// by delays.
constexpr uint64_t CLOCK_WATCH_US = 20000;
// Room the window manager's frame takes around the window.
constexpr int DECORATION = 48;
constexpr int MAX_RECTS = 32;

// Software GL redraws the whole scaled window on the CPU for every frame,
// however little changed; the window's own surface costs only the pixels that
// changed. Only a GPU makes the renderer the cheaper way, so it is tried only
// where a GPU may be: a render node to open, and nobody asking for software GL.
bool gpu_may_be_here()
{
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (software && *software && std::strcmp(software, "0") != 0)
        return false;
    glob_t g{};
    bool found = false;
    if (glob("/dev/dri/renderD*", 0, nullptr, &g) == 0)
        for (size_t i = 0; i < g.gl_pathc && !found; i++)
            found = access(g.gl_pathv[i], R_OK | W_OK) == 0;
    globfree(&g);
    return found;
}

// The renderer SDL made draws on the CPU after all.
bool renderer_is_software(SDL_Renderer* r)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) || !info.name ||
        std::strcmp(info.name, "software") == 0)
        return true;
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned GL_RENDERER_NAME = 0x1F01;
    const char* name = get ? reinterpret_cast<const char*>(get(GL_RENDERER_NAME)) : nullptr;
    if (!name)
        return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, soft))
            return true;
    return false;
}

// What the user should read also where the program was started from: a
// failed print, a picture saved, a window that cannot open.
void say(std::FILE* to, const std::string& utf8)
{
    std::fprintf(to, "ligar: %s\n", utf8.c_str());
    std::fflush(to);
}

// The printer of the desktop, with its refusals said on the terminal as well
// as on the program's panel: a line there outlives the panel.
class TerminalPrinter : public plat::PrinterBackend {
public:
    explicit TerminalPrinter(std::unique_ptr<plat::PrinterBackend> p) : p_(std::move(p)) {}
    int status() override
    {
        int s = p_->status();
        if (s != plat::PRN_READY && !p_->last_error().empty())
            say(stderr, "stampante non disponibile: " + plat::cp437_to_utf8(p_->last_error()));
        return s;
    }
    void begin_job() override { p_->begin_job(); }
    void write(const char* bytes, std::size_t n) override { p_->write(bytes, n); }
    bool end_job() override
    {
        bool ok = p_->end_job();
        if (!ok)
            say(stderr, "stampa non riuscita: " + (p_->last_error().empty() ? std::string("motivo sconosciuto")
                                                                            : plat::cp437_to_utf8(p_->last_error())));
        return ok;
    }
    std::string last_error() const override { return p_->last_error(); }

private:
    std::unique_ptr<plat::PrinterBackend> p_;
};

// SDL's own words for a failure, or something in their place.
std::string sdl_error()
{
    const char* e = SDL_GetError();
    return e && *e ? e : "motivo sconosciuto";
}

}  // namespace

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
    uint64_t last_present_us = 0;
    uint64_t frame_us = 1000000 / 60;
    // What the program draws in answer to a key or a click goes out at once;
    // only the frames after it keep to the display's rate. Two frames: one
    // drawn before the input came may still be waiting to go out.
    int answers_due = 0;

    uint64_t last_poll_us = 0;
    int empty_streak = 0;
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

    bool open();
    bool open_surface();
    bool open_renderer();
    void close();
    void start_waker();
    void stop_waker();
    void fit_picture();
    bool frame_pending() const
    {
        return window && (!shown_once || redraw || plat::framebuffer_generation() != shown_generation);
    }
    void present();
    void show_surface(const SDL_Rect* changed, int n, bool whole);
    void show_renderer(const SDL_Rect* changed, int n);
    bool present_if_due();
    uint64_t until_due() const;
    bool pump();
    void handle(const SDL_Event& ev);
    void pointer_moved();
    enum class Until { Deadline, Input, AnyEvent };
    void wait_until(uint64_t deadline_us, Until until, const plat::InputWatch* watch = nullptr);
    uint64_t release_due_us() const;
    void terminal_key();
    void terminal_restore();
    void set_icon();
    void show_title();
    void remember_state();
    void toggle_full_screen();
    void screenshot();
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
    // A program that waits for its user must not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window's surface is the X server's shared memory, not a texture of
    // a renderer that SDL would otherwise put under it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Only a desktop is a display for us: SDL would otherwise settle for its
    // invisible off-screen driver and the program would run where nobody sees it.
    std::string drivers;
    if (std::getenv("DISPLAY"))
        drivers = "x11";
    if (std::getenv("WAYLAND_DISPLAY"))
        drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty() && !std::getenv("SDL_VIDEODRIVER")) {
        say(stderr,
            "nessuno schermo: non \xC3\xA8 impostata n\xC3\xA9 DISPLAY n\xC3\xA9 WAYLAND_DISPLAY "
            "(il programma va avviato dal desktop)");
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string where;
        if (const char* d = std::getenv("DISPLAY"))
            where += std::string(" DISPLAY=") + d;
        if (const char* w = std::getenv("WAYLAND_DISPLAY"))
            where += std::string(" WAYLAND_DISPLAY=") + w;
        say(stderr, "lo schermo non si apre (" + (where.empty() ? std::string(" nessuno") : where).substr(1) +
                        "): " + sdl_error());
        return false;
    }

    int s = 1;
    SDL_Rect usable{};
    bool bounds = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    if (bounds)
        s = std::max(1, std::min(usable.w / SCREEN_W, (usable.h - DECORATION) / SCREEN_H));
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        frame_us = 1000000 / static_cast<uint64_t>(mode.refresh_rate);

    int w = SCREEN_W * s, h = SCREEN_H * s;
    // As the user left it, when that still fits this desktop.
    WindowState last;
    bool remembered = read_window_state(window_state_path(), last);
    if (remembered && last.width > 0 && (!bounds || (last.width <= usable.w && last.height <= usable.h))) {
        w = last.width;
        h = last.height;
    }
    window = SDL_CreateWindow("Ligar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (!window)
        say(stderr, "la finestra non si apre: " + sdl_error());
    // A renderer when the user names one, or where a GPU may draw it; the
    // window's surface where SDL has one (X11), else a renderer after all.
    bool x11 = window && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    bool ready = false;
    if (window && (std::getenv("SDL_RENDER_DRIVER") || gpu_may_be_here() || !x11))
        ready = open_renderer();
    if (window && !ready && x11)
        ready = open_surface();
    if (window && !ready)
        ready = open_renderer();
    if (!ready) {
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window, SCREEN_W / 2, SCREEN_H / 2);
    set_icon();
    show_title();
    SDL_GetWindowSize(window, &windowed_w, &windowed_h);
    if (remembered && last.full_screen)
        toggle_full_screen();
    picture = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), SCREEN_W, SCREEN_H, 32, SCREEN_W * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 16; i++)
        palette[i] = 0xFF000000u | plat::palette_rgb(i);
    fit_picture();
    // The program draws its own cursor over the picture.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    shown_once = false;
    cursor_shown = false;
    start_waker();
    return true;
}

bool SdlHost::Impl::open_renderer()
{
    renderer = SDL_CreateRenderer(window, -1, 0);
    bool asked = std::getenv("SDL_RENDER_DRIVER") != nullptr;
    if (renderer && !asked && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0 && renderer_is_software(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        return false;
    }
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer)
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H);
    if (!texture) {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        return false;
    }
    return true;
}

bool SdlHost::Impl::open_surface()
{
    surface = SDL_GetWindowSurface(window);
    surface_stale = false;
    return surface != nullptr;
}

void SdlHost::Impl::close()
{
    if (window)
        remember_state();
    stop_waker();
    if (picture)
        SDL_FreeSurface(picture);
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    picture = nullptr;
    texture = nullptr;
    renderer = nullptr;
    surface = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

void SdlHost::Impl::fit_picture()
{
    if (renderer)
        SDL_GetRendererOutputSize(renderer, &win_w, &win_h);
    else
        SDL_GetWindowSize(window, &win_w, &win_h);
    if (win_w >= SCREEN_W && win_h >= SCREEN_H) {
        scale = std::min(win_w / SCREEN_W, win_h / SCREEN_H);
        place = {(win_w - SCREEN_W * scale) / 2, (win_h - SCREEN_H * scale) / 2, SCREEN_W * scale, SCREEN_H * scale};
    } else {
        scale = 0;
        double f = std::min(static_cast<double>(win_w) / SCREEN_W, static_cast<double>(win_h) / SCREEN_H);
        int w = std::max(1, static_cast<int>(SCREEN_W * f)), h = std::max(1, static_cast<int>(SCREEN_H * f));
        place = {(win_w - w) / 2, (win_h - h) / 2, w, h};
    }
    surface_stale = true;
    redraw = true;
}

// Only what changed since the last frame goes out: the rectangles drawn on,
// and where the cursor was and is, each cut down to the pixels that really
// differ from what the window shows (programs draw the same pixels again).
void SdlHost::Impl::present()
{
    bool whole = redraw || !shown_once;
    shown_generation = plat::framebuffer_generation();
    shown_once = true;
    redraw = false;
    last_present_us = us();

    plat::Rect todo[MAX_RECTS + 2];
    int n = plat::framebuffer_take_damage(todo, MAX_RECTS);
    if (cursor_shown)
        todo[n++] = cursor_was;
    cursor_shown = plat::cursor_rect(cursor_was);
    if (cursor_shown)
        todo[n++] = cursor_was;
    if (whole) {
        todo[0] = {0, 0, SCREEN_W - 1, SCREEN_H - 1};
        n = 1;
    }

    SDL_Rect changed[MAX_RECTS + 2];
    int m = 0;
    for (int i = 0; i < n; i++) {
        const plat::Rect& r = todo[i];
        plat::compose_cursor(plat::framebuffer(), composed.data(), r);
        int x0 = SCREEN_W, x1 = -1, y0 = -1, y1 = -1;
        for (int y = r.y0; y <= r.y1; y++) {
            const uint8_t* a = &composed[static_cast<size_t>(y * SCREEN_W)];
            const uint8_t* b = &shown[static_cast<size_t>(y * SCREEN_W)];
            if (!whole && std::memcmp(a + r.x0, b + r.x0, static_cast<size_t>(r.x1 - r.x0 + 1)) == 0)
                continue;
            int l = r.x0, rr = r.x1;
            if (!whole) {
                while (a[l] == b[l])
                    l++;
                while (a[rr] == b[rr])
                    rr--;
            }
            x0 = std::min(x0, l);
            x1 = std::max(x1, rr);
            if (y0 < 0)
                y0 = y;
            y1 = y;
        }
        if (y0 < 0)
            continue;
        for (int y = y0; y <= y1; y++) {
            size_t at = static_cast<size_t>(y * SCREEN_W + x0);
            std::memcpy(&shown[at], &composed[at], static_cast<size_t>(x1 - x0 + 1));
        }
        changed[m++] = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    if (m == 0)
        return;
    if (renderer)
        show_renderer(changed, m);
    else
        show_surface(changed, m, whole);
}

void SdlHost::Impl::show_renderer(const SDL_Rect* changed, int n)
{
    for (int i = 0; i < n; i++) {
        const SDL_Rect& r = changed[i];
        for (int y = r.y; y < r.y + r.h; y++)
            for (int x = r.x; x < r.x + r.w; x++)
                pixels[static_cast<size_t>(y * SCREEN_W + x)] =
                    palette[shown[static_cast<size_t>(y * SCREEN_W + x)] & 0x0F];
        SDL_UpdateTexture(texture, &r, &pixels[static_cast<size_t>(r.y * SCREEN_W + r.x)],
                          SCREEN_W * static_cast<int>(sizeof(uint32_t)));
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_RenderPresent(renderer);
}

void SdlHost::Impl::show_surface(const SDL_Rect* changed, int n, bool whole)
{
    if (surface_stale) {
        surface = SDL_GetWindowSurface(window);
        surface_stale = false;
        if (!surface)
            return;
        for (int i = 0; i < 16; i++) {
            uint32_t rgb = plat::palette_rgb(i);
            native[i] = SDL_MapRGB(surface->format, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb));
        }
        whole = true;
    }
    if (!surface)
        return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    bool direct = scale > 0 && surface->format->BytesPerPixel == 4;
    SDL_Rect out[MAX_RECTS + 2];
    int m = 0;
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        changed = nullptr;
        n = 1;
    }
    static const SDL_Rect all{0, 0, SCREEN_W, SCREEN_H};
    for (int i = 0; i < n; i++) {
        const SDL_Rect& r = changed ? changed[i] : all;
        if (direct) {
            auto* base = static_cast<uint8_t*>(surface->pixels);
            for (int y = r.y; y < r.y + r.h; y++) {
                auto* row =
                    reinterpret_cast<uint32_t*>(base + static_cast<size_t>(place.y + y * scale) * surface->pitch) +
                    place.x + r.x * scale;
                const uint8_t* src = &shown[static_cast<size_t>(y * SCREEN_W + r.x)];
                uint32_t* p = row;
                for (int x = 0; x < r.w; x++)
                    for (int k = 0; k < scale; k++)
                        *p++ = native[src[x] & 0x0F];
                for (int k = 1; k < scale; k++)
                    std::memcpy(reinterpret_cast<uint8_t*>(row) + static_cast<size_t>(k) * surface->pitch, row,
                                static_cast<size_t>(r.w * scale) * sizeof(uint32_t));
            }
            out[m++] = {place.x + r.x * scale, place.y + r.y * scale, r.w * scale, r.h * scale};
        } else {
            // A shrunk picture, or a surface of another depth: SDL converts and scales it.
            for (int y = 0; y < SCREEN_H; y++)
                for (int x = 0; x < SCREEN_W; x++)
                    pixels[static_cast<size_t>(y * SCREEN_W + x)] =
                        palette[shown[static_cast<size_t>(y * SCREEN_W + x)] & 0x0F];
            SDL_Rect dst = place;
            SDL_BlitScaled(picture, nullptr, surface, &dst);
            out[0] = place;
            m = 1;
            break;
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (whole)
        SDL_UpdateWindowSurface(window);
    else
        SDL_UpdateWindowSurfaceRects(window, out, m);
}

// X turns the title into its properties by the C library's locale, and the
// "C" locale the program runs in refuses anything beyond ASCII (the dash, an
// accented name): such a title is handed over in a UTF-8 locale. A plain
// one is not, so that its old-style property stays the plain string that
// every client reads.
void SdlHost::Impl::show_title()
{
    bool plain = std::all_of(title.begin(), title.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string was = std::setlocale(LC_CTYPE, nullptr);
    bool utf8 = !plain && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    SDL_SetWindowTitle(window, title.c_str());
    if (utf8)
        std::setlocale(LC_CTYPE, was.c_str());
}

void SdlHost::Impl::set_icon()
{
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    for (int y = 0; y < WINDOW_ICON_SIZE; y++) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + static_cast<size_t>(y) * icon->pitch);
        for (int x = 0; x < WINDOW_ICON_SIZE; x++)
            row[x] = 0xFF000000u | plat::palette_rgb(window_icon[y * WINDOW_ICON_SIZE + x] & 0x0F);
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

void SdlHost::Impl::toggle_full_screen()
{
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The window as the user leaves it, for the next start. A failure costs
// only that: it is said, and the program ends as it was going to.
void SdlHost::Impl::remember_state()
{
    WindowState st;
    st.full_screen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    st.width = windowed_w;
    st.height = windowed_h;
    st.scale = std::min(windowed_w / SCREEN_W, windowed_h / SCREEN_H);
    if (st.width < SCREEN_W / 2 || st.height < SCREEN_H / 2)
        return;
    std::string path = window_state_path();
    int err = 0;
    if (!path.empty() && !write_window_state(path, st, &err))
        say(stderr, "la finestra non si ricorda in " + path + ": " + std::strerror(err));
}

// The picture as the program drew it, without the pointer, into the folder
// the program works in, and said on the terminal.
void SdlHost::Impl::screenshot()
{
    std::string name;
    int err = 0;
    if (!plat::save_screenshot(plat::framebuffer(), std::time(nullptr), &name, &err)) {
        say(stderr, std::string("immagine dello schermo non salvata: ") + std::strerror(err));
        return;
    }
    char here[4096];
    std::string where = getcwd(here, sizeof here) ? std::string(here) + "/" + name : name;
    say(stdout, "immagine dello schermo salvata in " + where);
}

// No more often than the display refreshes, but for an answer to input.
bool SdlHost::Impl::present_if_due()
{
    if (!frame_pending() || until_due() > 0)
        return false;
    if (answers_due > 0)
        answers_due--;
    present();
    return true;
}

uint64_t SdlHost::Impl::until_due() const
{
    uint64_t since = us() - last_present_us;
    return answers_due > 0 || since >= frame_us ? 0 : frame_us - since;
}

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
    plat::mouse_host_position(x, y);
}

void SdlHost::Impl::handle(const SDL_Event& ev)
{
    if (wake_event && ev.type == wake_event) {
        woken = true;
        return;
    }
    switch (ev.type) {
    case SDL_QUIT: plat::request_window_close(); break;
    case SDL_WINDOWEVENT:
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // In the main menu the close button asks the program's own exit
            // questions; anywhere else the work in memory is kept for the
            // user and the program ends (the application's quit hook).
            plat::request_window_close();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!(SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
                windowed_w = ev.window.data1;
                windowed_h = ev.window.data2;
            }
            fit_picture();
            // The picture moved under a pointer that did not: the cursor goes
            // where the pointer now is on it.
            pointer_moved();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: redraw = true; break;
        default: break;
        }
        break;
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
        answers_due = 2;
        switch (key_down(ev.key)) {
        case KeyAction::ToggleFullScreen: toggle_full_screen(); break;
        case KeyAction::Screenshot: screenshot(); break;
        case KeyAction::None: break;
        }
        break;
    case SDL_TEXTINPUT:
        answers_due = 2;
        text_typed(ev.text.text);
        break;
    case SDL_MOUSEMOTION: pointer_moved(); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        pointer_moved();
        // The driver's bits: left, right, middle.
        int button = ev.button.button == SDL_BUTTON_LEFT     ? 0
                     : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                     : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                             : -1;
        if (button >= 0)
            plat::mouse_host_button(button, ev.type == SDL_MOUSEBUTTONDOWN, us() / 1000);
        if (ev.type == SDL_MOUSEBUTTONDOWN)
            answers_due = 2;
        break;
    }
    default: break;
    }
}

// When a short click held down is let go for the reads that follow.
uint64_t SdlHost::Impl::release_due_us() const
{
    uint64_t at_ms = 0;
    return plat::mouse_release_due(at_ms) ? at_ms * 1000 : NEVER;
}

// Waits keeping the window alive: input that arrives meanwhile is kept and
// the picture keeps showing what the program draws. The wait ends at the
// deadline (NEVER for none), or, as asked, when input arrives or at any
// event; always when a signal wakes the host. SDL sleeps between events in
// one wait each time, the remainder of a deadline rounded up into it.
void SdlHost::Impl::wait_until(uint64_t deadline_us, Until until, const plat::InputWatch* watch)
{
    for (;;) {
        bool news = pump();
        speaker.idle(us() / 1000);
        if (woken) {
            woken = false;
            return;
        }
        if ((until == Until::Input && watch && watch->arrived()) || (until == Until::AnyEvent && news))
            return;
        present_if_due();
        uint64_t now = us();
        if (now >= deadline_us)
            return;
        uint64_t wake = deadline_us;
        if (frame_pending())
            wake = std::min(wake, now + std::max<uint64_t>(until_due(), 1000));
        uint64_t quiet = speaker.idle_due_ms();
        if (quiet != NEVER)
            wake = std::min(wake, std::max(quiet * 1000, now + 1000));
        SDL_Event ev;
        bool got;
        if (wake == NEVER)
            got = SDL_WaitEvent(&ev) != 0;
        else
            got = SDL_WaitEventTimeout(&ev,
                                       static_cast<int>(std::min<uint64_t>((wake - now + 999) / 1000, INT32_MAX))) != 0;
        if (got) {
            handle(ev);
            if (until == Until::AnyEvent) {
                pump();
                woken = false;
                return;
            }
        } else if (wake == deadline_us) {
            return;  // SDL counts whole milliseconds: this is the deadline (or SDL failed)
        }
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

SdlHost::SdlHost() : p_(std::make_unique<Impl>())
{
    p_->printer = std::make_unique<TerminalPrinter>(plat::make_system_printer());
}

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
        p_->wait_until(p_->us() + static_cast<uint64_t>(ms) * 1000, Impl::Until::Deadline);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    p_->empty_streak = 0;
    p_->last_poll_us = p_->us();
}

// A wait that paces a loop polling for input. When the loop drew nothing and
// read no clock since its last such wait, its rhythm shows nowhere: the host
// sleeps until input comes (or a short click held down is let go).
void SdlHost::wait_input(unsigned ms, const plat::InputWatch& watch)
{
    Impl& p = *p_;
    if (p.window) {
        uint64_t deadline = p.us() + static_cast<uint64_t>(ms) * 1000;
        uint64_t reads = plat::clock_reads();
        if (plat::framebuffer_generation() == p.generation_paced && reads == p.clock_reads_paced)
            deadline = p.release_due_us();
        p.clock_reads_paced = reads;
        p.wait_until(deadline, Impl::Until::Input, &watch);
        p.generation_paced = plat::framebuffer_generation();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    p.empty_streak = 0;
    p.last_poll_us = p.us();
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
    p_->wait_until(p_->animation_due_us, Impl::Until::Deadline);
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
    // back is waiting all the same, and the frame goes out before the sleep.
    bool news = p.pump();
    uint64_t now = p.us();
    bool quick = now - p.last_poll_us < QUICK_US;
    p.present_if_due();
    if (p.woken || news || !quick || ++p.empty_streak < IDLE_STREAK) {
        if (p.woken || news || !quick)
            p.empty_streak = 0;
        p.woken = false;
        p.last_poll_us = p.us();
        return;
    }
    // The program is waiting for the user: show what it drew, then sleep
    // until something happens, unless it also watches the clock or a short
    // click is about to be let go.
    uint64_t deadline = p.release_due_us();
    uint64_t reads = plat::clock_reads();
    if (reads != p.clock_reads_polled)
        deadline = std::min(deadline, now + CLOCK_WATCH_US);
    p.clock_reads_polled = reads;
    p.wait_until(deadline, Impl::Until::AnyEvent);
    p.empty_streak = 0;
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
    int wx = p.place.x + static_cast<int>((x + 0.5) * p.place.w / SCREEN_W);
    int wy = p.place.y + static_cast<int>((y + 0.5) * p.place.h / SCREEN_H);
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

void SdlHost::title_changed(const char* utf8)
{
    p_->title = utf8;
    if (p_->window)
        p_->show_title();
}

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
