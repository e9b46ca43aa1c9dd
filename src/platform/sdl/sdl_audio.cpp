#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>

#include "platform/host_calls.h"

namespace sdl {

namespace {

// How long the device stays open after the last tone, so that the tones of
// one warning or one signal do not each open it again.
constexpr uint64_t SILENCE_KEPT_MS = 5000;

plat::SpeakerWave wave;

void fill(void* /*user*/, Uint8* stream, int len)
{
    wave.fill(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)));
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
    want.freq = plat::SpeakerWave::RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    wave.start();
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
    wave.clear();
}

void Speaker::tone(unsigned hz)
{
    on_ = hz != 0;
    if (hz && !start_device())
        return;
    if (device_)
        wave.record(hz);
}

void Speaker::quiet(uint64_t now_ms)
{
    on_ = false;
    quiet_since_ = now_ms;
    if (device_)
        wave.record(0);
}

void Speaker::idle(uint64_t now_ms)
{
    if (device_ && !on_ && now_ms >= idle_due_ms())
        close();
}

uint64_t Speaker::idle_due_ms() const { return device_ && !on_ ? quiet_since_ + SILENCE_KEPT_MS : UINT64_MAX; }

}  // namespace sdl
