// The host of the program on Windows: a window of the desktop, its keyboard
// and mouse, and the sound of the system.
#pragma once

#include <memory>

#include "platform/host.h"

namespace win {

class WinHost : public plat::Host {
public:
    WinHost();
    ~WinHost() override;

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
    std::unique_ptr<Impl> p_;  // keeps windows.h out of everything that includes this
};

}  // namespace win
