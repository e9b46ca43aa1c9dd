/*
 * Turns timed speaker switches into square-wave samples. record() queues each switch with its
 * time, and fill() moves a playback position along that queue, taking the switches it passes. One
 * lock guards both queue and playback state.
 */
#include "platform/speaker_wave.h"

#include <chrono>

namespace plat {

namespace {

constexpr int16_t LOUDNESS = 3000;  // the speaker was never loud
// Sound that could not be played within this time is dropped rather than
// played late.
constexpr int64_t MOST_BEHIND_US = 300000;

int64_t now_us()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void SpeakerWave::record(unsigned hz)
{
    std::lock_guard<std::mutex> g(lock_);
    // Stamped under the lock, so the queue stays in time order and fill() need only look at its
    // front.
    changes_.push_back({now_us(), hz});
}

void SpeakerWave::start()
{
    std::lock_guard<std::mutex> g(lock_);
    playing_hz_ = 0;
    position_us_ = static_cast<double>(now_us());
}

void SpeakerWave::clear()
{
    std::lock_guard<std::mutex> g(lock_);
    changes_.clear();
    playing_hz_ = 0;
}

void SpeakerWave::fill(int16_t* out, int n)
{
    int64_t now = now_us();
    std::lock_guard<std::mutex> g(lock_);
    if ((playing_hz_ == 0 && changes_.empty()) || position_us_ < static_cast<double>(now - MOST_BEHIND_US)) {
        position_us_ = static_cast<double>(now);
        while (!changes_.empty() && changes_.front().at_us <= now - MOST_BEHIND_US) {
            // The last switch dropped still sets the tone, so one left on is not lost.
            playing_hz_ = changes_.front().hz;
            changes_.pop_front();
        }
    }
    // Silence before a switch that has already happened is skipped, so its tone opens this buffer.
    if (playing_hz_ == 0 && !changes_.empty() && changes_.front().at_us > position_us_ && changes_.front().at_us <= now)
        position_us_ = static_cast<double>(changes_.front().at_us);
    const double sample_us = 1e6 / RATE;
    for (int i = 0; i < n; i++) {
        while (!changes_.empty() && changes_.front().at_us <= position_us_) {
            playing_hz_ = changes_.front().hz;
            changes_.pop_front();
        }
        if (playing_hz_ == 0) {
            out[i] = 0;
        } else {
            out[i] = phase_ < 0.5 ? LOUDNESS : static_cast<int16_t>(-LOUDNESS);
            // At 441 Hz this adds 0.01: about 50 samples high, 50 low. The phase carries over
            // between calls, keeping the wave unbroken.
            phase_ += static_cast<double>(playing_hz_) / RATE;
            if (phase_ >= 1.0)
                phase_ -= 1.0;
        }
        position_us_ += sample_us;
    }
}

}  // namespace plat
