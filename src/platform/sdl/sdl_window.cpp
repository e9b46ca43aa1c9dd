#include <glob.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/sdl/sdl_host_impl.h"
#include "platform/sdl/window_icon.h"

namespace sdl {

namespace {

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

// SDL's own words for a failure, or something in their place.
std::string sdl_error()
{
    const char* e = SDL_GetError();
    return e && *e ? e : "motivo sconosciuto";
}

}  // namespace

bool SdlHost::Impl::open()
{
    if (window)
        return true;
    if (!start_video())
        return false;
    plat::WindowState last;
    bool remembered = plat::read_window_state(plat::window_state_path(), last);
    if (!open_window(remembered ? &last : nullptr)) {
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

bool SdlHost::Impl::start_video()
{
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
    return true;
}

// The window at the largest whole scale that fits the desktop, or as the
// user left it (last) when that still fits, and the way its picture goes out.
bool SdlHost::Impl::open_window(const plat::WindowState* last)
{
    int s = 1;
    SDL_Rect usable{};
    bool bounds = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    if (bounds)
        s = std::max(1, std::min(usable.w / SCREEN_W, (usable.h - DECORATION) / SCREEN_H));
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        frames.set_refresh(static_cast<unsigned>(mode.refresh_rate));

    int w = SCREEN_W * s, h = SCREEN_H * s;
    if (last && last->width > 0 && (!bounds || (last->width <= usable.w && last->height <= usable.h))) {
        w = last->width;
        h = last->height;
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
    return ready;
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
    frames.shown(us());

    plat::Rect todo[MAX_RECTS + 2];
    int n = plat::frame_rects(todo, MAX_RECTS, whole, cursor_was, cursor_shown);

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

// The window's surface, new after the window changed size, and the palette
// in its pixel format.
bool SdlHost::Impl::fresh_surface()
{
    surface = SDL_GetWindowSurface(window);
    surface_stale = false;
    if (!surface)
        return false;
    for (int i = 0; i < 16; i++) {
        uint32_t rgb = plat::palette_rgb(i);
        native[i] = SDL_MapRGB(surface->format, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb));
    }
    return true;
}

// One rectangle of the picture straight into a 32-bit surface, each pixel a
// square of scale x scale: the first row of each is made, the others copied.
void SdlHost::Impl::scale_into_surface(const SDL_Rect& r)
{
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int y = r.y; y < r.y + r.h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(place.y + y * scale) * surface->pitch) +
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
}

void SdlHost::Impl::show_surface(const SDL_Rect* changed, int n, bool whole)
{
    if (surface_stale) {
        if (!fresh_surface())
            return;
        whole = true;
    }
    if (!surface)
        return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    SDL_Rect out[MAX_RECTS + 2];
    int m = 0;
    if (whole)
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (scale > 0 && surface->format->BytesPerPixel == 4) {
        static const SDL_Rect all{0, 0, SCREEN_W, SCREEN_H};
        for (int i = 0; i < (whole ? 1 : n); i++) {
            const SDL_Rect& r = whole ? all : changed[i];
            scale_into_surface(r);
            out[m++] = {place.x + r.x * scale, place.y + r.y * scale, r.w * scale, r.h * scale};
        }
    } else {
        // A shrunk picture, or a surface of another depth: SDL converts and scales it.
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++)
                pixels[static_cast<size_t>(y * SCREEN_W + x)] =
                    palette[shown[static_cast<size_t>(y * SCREEN_W + x)] & 0x0F];
        SDL_Rect dst = place;
        SDL_BlitScaled(picture, nullptr, surface, &dst);
        out[m++] = place;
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
    std::string why;
    if (!plat::keep_window_state(windowed_w, windowed_h, (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0,
                                 &why))
        say(stderr, why);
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
    frames.spend_due();
    present();
    return true;
}

uint64_t SdlHost::Impl::until_due() const
{
    uint64_t now = us();
    uint64_t due = frames.until_due(now);
    if (due == 0 || !only_cursor_pending())
        return due;
    uint64_t held = now - cursor_held_us;
    return held >= frames.frame_us() ? 0 : frames.frame_us() - held;
}

bool SdlHost::Impl::only_cursor_pending() const
{
    return shown_once && !redraw && cursor_generation != shown_generation &&
           plat::framebuffer_generation() == cursor_generation;
}

}  // namespace sdl
