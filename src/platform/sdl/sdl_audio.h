// The PC speaker: one square wave, on or off.
#pragma once

#include <cstdint>

namespace sdl {

class Speaker {
public:
    ~Speaker();
    void close();
    void tone(unsigned hz);
    void quiet(uint64_t now_ms);
    // Called while the program waits: a device silent for a while is handed back.
    void idle(uint64_t now_ms);
    // When idle() next has something to do; UINT64_MAX when never.
    uint64_t idle_due_ms() const;

private:
    bool start_device();

    bool failed_ = false;  // no sound here: the program runs silent
    unsigned device_ = 0;
    uint64_t quiet_since_ = 0;
    bool on_ = false;
};

}  // namespace sdl
