// Time and the speaker. The program never reads a clock or sleeps by itself.
#pragma once

#include <cstdint>

void delay(unsigned ms);
// Waits up to ms as delay does, but ends as soon as a key is waiting or a
// mouse button goes down: for the waits that only pace a loop which polls for
// input. True when input ended it. Pauses meant to be seen are plain delays.
// A loop that draws nothing and reads no clock between two of these waits
// has a rhythm nobody can see, and a host may sleep on until input comes.
bool delay_until_input(unsigned ms);
void sound(unsigned hz);
void nosound();

struct time_of_day {
    int hour, minute, second, hundredth;
};
void gettime(time_of_day* t);

namespace plat {
// A monotonic millisecond clock.
uint64_t clock_ms();
// One step of an opening or closing animation has been drawn.
void animation_step();
// The program looks for input (a key, the mouse) for as long as one of
// these lives; counted for input_looks().
struct InputLook {
    InputLook();
    ~InputLook();
    InputLook(const InputLook&) = delete;
    InputLook& operator=(const InputLook&) = delete;
};
}  // namespace plat
