/*
 * Plays speaker tones through waveOut on a thread of its own, so that tone() returns without
 * waiting for the sound. It records the pitch in the shared wave and wakes the thread, whose loop
 * opens the device on demand and refills each finished buffer from that wave. The buffers keep
 * going round after a tone stops, until five seconds of quiet close the device. close() ends the
 * thread, and a later tone starts a new one unless opening the device has failed.
 */
#include "platform/win/win_audio.h"

#include "platform/win/win_api.h"

#include <mmsystem.h>

#include <atomic>

#include "platform/host_calls.h"

namespace win {

namespace {

// Four buffers of 10 ms queued: a tone is heard within 40 ms of its start.
constexpr int BUFFERS = 4;
constexpr int SAMPLES = plat::SpeakerWave::RATE / 100;
// How long the device stays open after the last tone, so that the tones of
// one warning or one signal do not each open it again.
constexpr ULONGLONG SILENCE_KEPT_MS = 5000;

plat::SpeakerWave wave;

}  // namespace

struct Speaker::Player {
    HANDLE thread = nullptr;
    // Both events reset themselves: a signal set while the thread is busy is kept for its next
    // wait, which consumes it.
    HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE played = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // a buffer came back
    std::atomic<bool> stop{false};
    std::atomic<bool> sounding{false};
    // No sound here (no device, or none that takes our format): the program
    // runs silent, and the device is not tried again.
    std::atomic<bool> failed{false};

    // The thread's own.
    HWAVEOUT out = nullptr;
    WAVEHDR header[BUFFERS]{};
    int16_t samples[BUFFERS][SAMPLES]{};

    ~Player()
    {
        CloseHandle(wake);
        CloseHandle(played);
    }

    static DWORD WINAPI run(void* self)
    {
        static_cast<Player*>(self)->loop();
        return 0;
    }

    bool open()
    {
        WAVEFORMATEX f{};
        f.wFormatTag = WAVE_FORMAT_PCM;
        f.nChannels = 1;
        f.nSamplesPerSec = plat::SpeakerWave::RATE;
        f.wBitsPerSample = 16;
        f.nBlockAlign = 2;
        f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
        if (waveOutOpen(&out, WAVE_MAPPER, &f, reinterpret_cast<DWORD_PTR>(played), 0, CALLBACK_EVENT) !=
            MMSYSERR_NOERROR) {
            out = nullptr;
            return false;
        }
        wave.start();
        for (int i = 0; i < BUFFERS; i++) {
            header[i] = WAVEHDR{};
            header[i].lpData = reinterpret_cast<LPSTR>(samples[i]);
            header[i].dwBufferLength = sizeof samples[i];
            waveOutPrepareHeader(out, &header[i], sizeof header[i]);
            wave.fill(samples[i], SAMPLES);
            waveOutWrite(out, &header[i], sizeof header[i]);
        }
        return true;
    }

    void close_device()
    {
        if (!out)
            return;
        // The reset hands back the queued buffers first, as a header still in the queue cannot be
        // unprepared.
        waveOutReset(out);
        for (auto& h : header)
            waveOutUnprepareHeader(out, &h, sizeof h);
        waveOutClose(out);
        out = nullptr;
        wave.clear();
    }

    void loop()
    {
        ULONGLONG quiet_since = 0;
        for (;;) {
            if (!out) {
                WaitForSingleObject(wake, INFINITE);
                if (stop)
                    return;
                if (!sounding || failed)
                    continue;
                if (!open()) {
                    failed = true;
                    wave.clear();
                    continue;
                }
                quiet_since = GetTickCount64();
            }
            HANDLE events[2] = {wake, played};
            // The timeout keeps the silence check running even when no buffer comes back.
            WaitForMultipleObjects(2, events, FALSE, 200);
            if (stop) {
                close_device();
                return;
            }
            // Several buffers may finish behind one signal, so every header is checked; writing
            // one again clears its done flag.
            for (int i = 0; i < BUFFERS; i++)
                if (header[i].dwFlags & WHDR_DONE) {
                    wave.fill(samples[i], SAMPLES);
                    waveOutWrite(out, &header[i], sizeof header[i]);
                }
            ULONGLONG now = GetTickCount64();
            if (sounding)
                quiet_since = now;
            else if (now - quiet_since >= SILENCE_KEPT_MS)
                close_device();
        }
    }
};

Speaker::Speaker() : player_(new Player) {}

Speaker::~Speaker()
{
    // The thread uses the player's events and buffers, so it must end before they are deleted.
    close();
    delete player_;
}

void Speaker::close()
{
    Player& p = *player_;
    if (!p.thread)
        return;
    p.stop = true;
    SetEvent(p.wake);
    // The flags are cleared only once the thread has ended; earlier, it could miss stop and this
    // wait would never return.
    WaitForSingleObject(p.thread, INFINITE);
    CloseHandle(p.thread);
    p.thread = nullptr;
    p.stop = false;
    p.sounding = false;
}

void Speaker::tone(unsigned hz)
{
    Player& p = *player_;
    if (p.failed)
        return;
    // Only an audible tone starts the thread; silence asked for before that does nothing.
    if (!p.thread && hz)
        p.thread = CreateThread(nullptr, 0, Player::run, &p, 0, nullptr);
    if (!p.thread)
        return;
    // Set before the event, or the woken thread could find nothing sounding and go back to sleep.
    p.sounding = hz != 0;
    wave.record(hz);
    SetEvent(p.wake);
}

void Speaker::quiet() { tone(0); }

}  // namespace win
