// What a host implements: the one narrow interface between our platform layer
// and the machine under it. What a host may call of the platform is in
// platform/host_calls.h; a host is written from these two headers and
// nothing else of the platform. A host is installed once, before the
// program's main routine runs: the SDL host for the real window, the
// headless host for tests and the script runner.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

class PrinterBackend;

// What the program is doing when it looks for input.
enum class Poll {
    Keyboard,  // kbhit, or getch waiting for a key
    Mouse,     // a read of position and buttons
};

// Input that has come since it was made: a key waiting, or a press of a button.
struct InputWatch {
    unsigned presses;
    bool arrived() const;
};

// One text as the graphics library drew it, for hosts that record.
struct TextRecord {
    const char* bytes;  // code page 437, NUL-terminated
    int x, y;           // reference point on the screen
    int font, size, direction, colour;
    int horiz, vert;  // justification
    int box[4];       // the text's box on the screen: left, top, right, bottom
};

class Host {
public:
    virtual ~Host() = default;

    // Graphics: a place to show the picture. False when there is none.
    virtual bool open_display() = 0;
    virtual void close_display() = 0;

    // Time.
    virtual uint64_t now_ms() = 0;
    virtual void delay(unsigned ms) = 0;
    // As delay, but over as soon as the watch sees input.
    virtual void wait_input(unsigned ms, const InputWatch& watch) = 0;
    virtual void time_of_day(int& hour, int& minute, int& second, int& hundredth) = 0;
    virtual void animation_step() = 0;

    // The program looks for input and is about to find out whether there is any.
    virtual void input_poll(Poll what) = 0;

    // Sound.
    virtual void sound(unsigned hz) = 0;
    virtual void nosound() = 0;

    // Mouse.
    virtual void mouse_warp(int x, int y) = 0;

    // Output the program makes that a host may show or record.
    virtual void text_drawn(const TextRecord&) {}
    // Console bytes; graphics_on says whether they were also drawn on the screen.
    virtual void console_output(const char* bytes, std::size_t n, bool graphics_on) = 0;

    virtual PrinterBackend& printer() = 0;

    // A text field of the program waits for typed text, or no longer does:
    // a host whose keyboard is drawn on the screen shows it only meanwhile.
    virtual void text_entry(bool /*wanted*/) {}

    // What the window's title says, in UTF-8.
    virtual void title_changed(const char* /*utf8*/) {}

    // The program ends with this code. Never returns.
    [[noreturn]] virtual void exit_program(int code) = 0;
};

void install_host(Host* host);
Host& host();
bool host_installed();

}  // namespace plat
