#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace sdl {

namespace {

constexpr int RATE = 44100;
constexpr int16_t LOUDNESS = 3000;  // the speaker was never loud

std::atomic<unsigned> frequency{0};
double phase = 0.0;  // touched by the audio thread only

void fill(void* /*user*/, Uint8* stream, int len)
{
    auto* out = reinterpret_cast<int16_t*>(stream);
    int n = len / static_cast<int>(sizeof(int16_t));
    unsigned hz = frequency.load(std::memory_order_relaxed);
    if (hz == 0) {
        for (int i = 0; i < n; i++)
            out[i] = 0;
        return;
    }
    double step = static_cast<double>(hz) / RATE;
    for (int i = 0; i < n; i++) {
        out[i] = phase < 0.5 ? LOUDNESS : static_cast<int16_t>(-LOUDNESS);
        phase += step;
        if (phase >= 1.0)
            phase -= 1.0;
    }
}

}  // namespace

Speaker::~Speaker() { close(); }

// Sound starts on its own: a machine without a working sound device must
// still open the window, so a failure here only means silence.
bool Speaker::open()
{
    if (tried_)
        return available_;
    tried_ = true;
    available_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return available_;
}

bool Speaker::start_device()
{
    if (device_)
        return true;
    if (!open())
        return false;
    SDL_AudioSpec want{}, have{};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        available_ = false;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::close()
{
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    frequency = 0;
}

void Speaker::tone(unsigned hz)
{
    frequency = hz;
    if (hz)
        start_device();
}

void Speaker::quiet(uint64_t now_ms)
{
    frequency = 0;
    quiet_since_ = now_ms;
}

// An open device keeps a thread writing silence; after a while without a
// tone we give it back, so that a program left waiting costs nothing.
void Speaker::idle(uint64_t now_ms)
{
    if (device_ && frequency == 0 && now_ms - quiet_since_ > 2000)
        close();
}

}  // namespace sdl
