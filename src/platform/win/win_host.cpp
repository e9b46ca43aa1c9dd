/*
 * Answers the platform's calls by handing most of them to one Impl, which holds the window,
 * speaker, printer and clock, and turns text between UTF-8 and UTF-16. The constructor reads the
 * counter's frequency and start, from which later times are reckoned. The display opens and closes
 * apart from the host's life, so title and pointer calls look for a window first.
 */
#include "platform/win/win_host.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/win/win_host_impl.h"

namespace win {

void say(std::FILE* to, const std::string& utf8)
{
    std::fprintf(to, "ligar: %s\n", utf8.c_str());
    std::fflush(to);
}

std::wstring wide(const std::string& utf8)
{
    // The length is passed, so no terminator is counted; empty or failed conversions give 0 and an
    // empty string.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(const wchar_t* utf16)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    // With -1 the count includes the terminator: "ab" gives 3, an empty string 1, a failure 0.
    if (n <= 1)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();
    return out;
}

WinHost::WinHost() : p_(std::make_unique<Impl>())
{
    QueryPerformanceFrequency(&p_->frequency);
    QueryPerformanceCounter(&p_->start);
    p_->printer = plat::make_system_printer();
}

WinHost::~WinHost()
{
    p_->speaker.close();
    p_->close();
}

bool WinHost::open_display() { return p_->open(); }

void WinHost::close_display()
{
    p_->speaker.close();
    p_->close();
}

uint64_t WinHost::now_ms() { return p_->us() / 1000; }

void WinHost::time_of_day(int& hour, int& minute, int& second, int& hundredth)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    hour = t.wHour;
    minute = t.wMinute;
    second = t.wSecond;
    hundredth = t.wMilliseconds / 10;
}

void WinHost::sound(unsigned hz) { p_->speaker.tone(hz); }

void WinHost::nosound() { p_->speaker.quiet(); }

void WinHost::mouse_warp(int x, int y)
{
    Impl& p = *p_;
    // Only a pointer that is ours to move: in our window by focus.
    if (!p.window || GetForegroundWindow() != p.window)
        return;
    // The half aims at the pixel's middle, so pointer_moved maps it back to the same one: at scale
    // 2, x = 10 gives 21, and 21 / 2 floors to 10.
    POINT at{p.place.x + static_cast<int>((x + 0.5) * p.place.w / SCREEN_W),
             p.place.y + static_cast<int>((y + 0.5) * p.place.h / SCREEN_H)};
    ClientToScreen(p.window, &at);
    SetCursorPos(at.x, at.y);
}

// Without graphics the program's text goes where it was started from, if
// anywhere: a window program has no console of its own.
void WinHost::console_output(const char* bytes, std::size_t n, bool graphics_on)
{
    if (graphics_on || n == 0)
        return;
    std::string text = plat::cp437_to_utf8(std::string(bytes, n));
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

plat::PrinterBackend& WinHost::printer() { return *p_->printer; }

void WinHost::title_changed(const char* utf8)
{
    // Kept even without a window, since open() creates it with this title.
    p_->title = utf8;
    if (p_->window)
        p_->show_title();
}

void WinHost::exit_program(int code)
{
    // std::exit does not unwind the stack, so the closing is done here first.
    p_->speaker.close();
    p_->close();
    std::fflush(stdout);
    std::exit(code);
}

}  // namespace win
