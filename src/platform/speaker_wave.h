// The PC speaker as a sound card plays it: the program switches a square wave
// on and off between its delays, and the card asks for samples when it likes
// (a card that is just starting may ask late). So every switch is kept with
// its time, and the samples are made from that timeline: a tone lasts what the
// program meant, however late its first samples are asked for. The program's
// thread records, the card's thread fills.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

namespace plat {

class SpeakerWave {
public:
    static constexpr int RATE = 44100;  // mono, signed 16 bits

    // The speaker switched to hz (0 off) now.
    void record(unsigned hz);
    // A device opened: it has played nothing yet.
    void start();
    // Nothing more to play.
    void clear();
    // The next n samples.
    void fill(int16_t* out, int n);

private:
    struct Change {
        int64_t at_us;
        unsigned hz;
    };
    std::mutex lock_;
    std::deque<Change> changes_;  // under lock_
    // The card's thread's own, but for start() and clear().
    unsigned playing_hz_ = 0;
    double position_us_ = 0;  // the time of the next sample on the timeline
    double phase_ = 0.0;
};

}  // namespace plat
