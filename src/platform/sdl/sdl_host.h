// The host of the real program: a window on the desktop, its keyboard and
// mouse, the sound card and the terminal the program was started from.
#pragma once

#include <memory>

#include "platform/host.h"

namespace sdl {

class SdlHost : public plat::Host {
public:
    SdlHost();
    ~SdlHost() override;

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
    [[noreturn]] void exit_program(int code) override;

    struct Impl;

private:
    std::unique_ptr<Impl> p_;  // keeps SDL out of everything that includes this
};

}  // namespace sdl
