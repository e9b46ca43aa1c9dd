// The PC speaker through the system's wave output: one square wave, on or
// off. The device is opened by the first tone and handed back a few seconds
// after the last, by a thread of its own that sleeps without one.
#pragma once

#include <cstdint>

namespace win {

class Speaker {
public:
    Speaker();
    ~Speaker();
    void close();
    void tone(unsigned hz);
    void quiet();

    struct Player;

private:
    Player* player_;
};

}  // namespace win
