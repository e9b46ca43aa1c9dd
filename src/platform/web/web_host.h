// The host of the program in a browser: the page's canvas, its keyboard,
// pointer and touch, and its sound. The program's blocking waits give the
// page back to the browser (the module is built with Asyncify), so that it
// stays alive and draws, and burn nothing while nothing is due.
#pragma once

#include <memory>

#include "platform/host.h"

namespace web {

class WebHost : public plat::Host {
public:
    WebHost();
    ~WebHost() override;

    bool open_display() override;
    void close_display() override;
    uint64_t now_ms() override;
    void delay(unsigned ms) override;
    void wait_input(unsigned ms, const plat::InputWatch& watch) override;
    void time_of_day(int& hour, int& minute, int& second, int& hundredth) override;
    void animation_step() override;
    void input_poll(plat::Poll what) override;
    void sound(unsigned hz) override;
    void nosound() override;
    void mouse_warp(int x, int y) override;
    void console_output(const char* bytes, std::size_t n, bool graphics_on) override;
    plat::PrinterBackend& printer() override;
    void title_changed(const char* utf8) override;
    void text_entry(bool wanted) override;
    [[noreturn]] void exit_program(int code) override;

    struct Impl;

private:
    std::unique_ptr<Impl> p_;
};

// The PC key of a key of the page's keyboard, by its KeyboardEvent.code
// ("KeyA", "Enter", "F12" ...), or 0 for one the PC had not.
uint8_t pc_key(const char* code);

}  // namespace web
