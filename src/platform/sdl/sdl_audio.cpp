#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

namespace sdl {

namespace {

constexpr int RATE = 44100;
constexpr int16_t LOUDNESS = 3000;  // the speaker was never loud
// Sound that could not be played within this time is dropped rather than
// played late.
constexpr int64_t MOST_BEHIND_US = 300000;
// How long the device stays open after the last tone, so that the tones of
// one warning or one signal do not each open it again.
constexpr uint64_t SILENCE_KEPT_MS = 5000;

int64_t now_us()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The program switches the speaker on and off between its delays; the sound
// card asks for samples when it likes, and a card that is just starting may
// ask late. So every change is kept with its time, and the samples are made
// from that timeline: a tone lasts what the program meant, however late its
// first samples are asked for.
struct Change {
    int64_t at_us;
    unsigned hz;
};

std::mutex lock;
std::deque<Change> changes;  // under lock

// The audio thread's own.
unsigned playing_hz = 0;
double position_us = 0;  // the time of the next sample on the timeline
double phase = 0.0;

void fill(void* /*user*/, Uint8* stream, int len)
{
    auto* out = reinterpret_cast<int16_t*>(stream);
    int n = len / static_cast<int>(sizeof(int16_t));
    int64_t now = now_us();
    std::lock_guard<std::mutex> g(lock);
    if ((playing_hz == 0 && changes.empty()) || position_us < static_cast<double>(now - MOST_BEHIND_US)) {
        position_us = static_cast<double>(now);
        while (!changes.empty() && changes.front().at_us <= now - MOST_BEHIND_US) {
            playing_hz = changes.front().hz;
            changes.pop_front();
        }
    }
    if (playing_hz == 0 && !changes.empty() && changes.front().at_us > position_us && changes.front().at_us <= now)
        position_us = static_cast<double>(changes.front().at_us);
    const double sample_us = 1e6 / RATE;
    for (int i = 0; i < n; i++) {
        while (!changes.empty() && changes.front().at_us <= position_us) {
            playing_hz = changes.front().hz;
            changes.pop_front();
        }
        if (playing_hz == 0) {
            out[i] = 0;
        } else {
            out[i] = phase < 0.5 ? LOUDNESS : static_cast<int16_t>(-LOUDNESS);
            phase += static_cast<double>(playing_hz) / RATE;
            if (phase >= 1.0)
                phase -= 1.0;
        }
        position_us += sample_us;
    }
}

void record(unsigned hz)
{
    std::lock_guard<std::mutex> g(lock);
    changes.push_back({now_us(), hz});
}

// The ALSA library writes every step of its search for a card on standard
// error, a dozen lines on a machine that has none, where the program only
// means to run silent. Its messages go to a handler of our own that drops
// them; the library is the one SDL uses, already loaded or loaded now.
void alsa_quiet(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set)
        set(alsa_quiet);
    // Kept loaded: the handler must stay where the library finds it.
}

}  // namespace

Speaker::~Speaker() { close(); }

// Sound starts with the first tone and stops a while after the last: SDL's
// audio keeps threads of its own (one writing silence, one watching for
// devices) that wake many times a second, which a program left waiting must
// not pay. A machine without a working sound device still opens the window,
// so a failure here only means silence, and it is not tried again.
bool Speaker::start_device()
{
    if (device_)
        return true;
    if (failed_)
        return false;
    silence_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failed_ = true;
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    {
        std::lock_guard<std::mutex> g(lock);
        playing_hz = 0;
        position_us = static_cast<double>(now_us());
    }
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        failed_ = true;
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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    on_ = false;
    std::lock_guard<std::mutex> g(lock);
    changes.clear();
    playing_hz = 0;
}

void Speaker::tone(unsigned hz)
{
    on_ = hz != 0;
    if (hz && !start_device())
        return;
    if (device_)
        record(hz);
}

void Speaker::quiet(uint64_t now_ms)
{
    on_ = false;
    quiet_since_ = now_ms;
    if (device_)
        record(0);
}

void Speaker::idle(uint64_t now_ms)
{
    if (device_ && !on_ && now_ms >= idle_due_ms())
        close();
}

uint64_t Speaker::idle_due_ms() const { return device_ && !on_ ? quiet_since_ + SILENCE_KEPT_MS : UINT64_MAX; }

}  // namespace sdl
