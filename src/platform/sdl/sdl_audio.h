// The PC speaker: one square wave, on or off.
#pragma once

#include <cstdint>

namespace sdl {

class Speaker {
public:
    ~Speaker();
    // False when there is no sound device; the program then runs silent.
    bool open();
    void close();
    void tone(unsigned hz);
    void quiet(uint64_t now_ms);
    // Called now and then while the program waits.
    void idle(uint64_t now_ms);

private:
    bool start_device();

    bool tried_ = false;
    bool available_ = false;
    unsigned device_ = 0;
    uint64_t quiet_since_ = 0;
    bool on_ = false;
};

}  // namespace sdl
