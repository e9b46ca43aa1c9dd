/*
 * Answers the platform's host calls by passing them on to one shared Impl, which holds the window,
 * the speaker, the printer and the terminal's state. Warping the mouse and showing a title touch
 * SDL only while a window is open, so the calls also work from the terminal alone. Both ways out,
 * the destructor and exit_program(), restore the terminal, then close the speaker, then the
 * window.
 */
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "platform/sdl/sdl_host_impl.h"

namespace sdl {

void say(std::FILE* to, const std::string& utf8)
{
    std::fprintf(to, "ligar: %s\n", utf8.c_str());
    std::fflush(to);
}

namespace {

// The printer of the desktop, with its refusals said on the terminal as well
// as on the program's panel: a line there outlives the panel.
class TerminalPrinter : public plat::PrinterBackend {
public:
    explicit TerminalPrinter(std::unique_ptr<plat::PrinterBackend> p) : p_(std::move(p)) {}
    int status() override
    {
        int s = p_->status();
        not_ready(s);
        return s;
    }
    void status_ask() override { p_->status_ask(); }
    // The status is looked at only after a true return, and is then reported just as status() does
    // it.
    bool status_answer(int* status, unsigned ms) override
    {
        if (!p_->status_answer(status, ms))
            return false;
        not_ready(*status);
        return true;
    }
    void status_drop() override { p_->status_drop(); }
    void begin_job() override { p_->begin_job(); }
    void write(const char* bytes, std::size_t n) override { p_->write(bytes, n); }
    bool end_job() override
    {
        // The reason is asked for after the job has ended; an empty one is replaced by a stock
        // phrase.
        bool ok = p_->end_job();
        if (!ok)
            say(stderr, "stampa non riuscita: " + (p_->last_error().empty() ? std::string("motivo sconosciuto")
                                                                            : plat::cp437_to_utf8(p_->last_error())));
        return ok;
    }
    std::string last_error() const override { return p_->last_error(); }

private:
    std::unique_ptr<plat::PrinterBackend> p_;
    // Stays silent when the printer is ready or gives no reason. Nothing is remembered between
    // calls, so asking again repeats the line.
    void not_ready(int s)
    {
        if (s != plat::PRN_READY && !p_->last_error().empty())
            say(stderr, "stampante non disponibile: " + plat::cp437_to_utf8(p_->last_error()));
    }
};

}  // namespace

SdlHost::SdlHost() : p_(std::make_unique<Impl>())
{
    p_->printer = std::make_unique<TerminalPrinter>(plat::make_system_printer());
}

// Defined here, where Impl is a complete type, because the unique_ptr must be able to delete it.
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

// Counted on the steady clock from Impl's creation, so setting the system's time does not move it.
uint64_t SdlHost::now_ms() { return p_->us() / 1000; }

void SdlHost::time_of_day(int& hour, int& minute, int& second, int& hundredth)
{
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same instant as the seconds, so the two agree: 1234 ms since the epoch leave
    // 234, which gives 23 hundredths.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
    hundredth = static_cast<int>(ms / 10);
}

void SdlHost::sound(unsigned hz) { p_->speaker.tone(hz); }

// The silence is stamped on the same clock that the waits pass to idle(), which measures from it.
void SdlHost::nosound() { p_->speaker.quiet(now_ms()); }

void SdlHost::mouse_warp(int x, int y)
{
    Impl& p = *p_;
    if (!p.window)
        return;
    // Only a pointer that is ours to move: over our window, or in it by focus.
    if (!(SDL_GetWindowFlags(p.window) & (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS)))
        return;
    // Aims at the middle of the picture's pixel, so that pointer_moved() maps it back to the same
    // one: with the picture 1280 wide at place.x 0, x 10 gives 21, and 21 * 640 / 1280 floors to
    // 10.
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
    // Kept for exit_program(), which ends a line still open.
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
    // std::exit() does not destroy local objects, so the destructor's work is repeated here; the
    // terminal's mode would otherwise outlast the process.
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
