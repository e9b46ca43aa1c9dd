// The headless host: a virtual clock, input delivered from a script the way a
// patient person types, and a recording of everything the program draws,
// sounds, writes to the console and prints.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/host.h"
#include "platform/host_calls.h"

namespace headless {

struct Options {
    std::string shots_dir;   // PNG files of the shots; none when empty
    std::string trace_file;  // JSON Lines; none when empty
    bool shots_cursor = false;
    bool no_graphics = false;
    bool no_mouse = false;
    int printer_status = plat::PRN_READY;
    bool printer_fails = false;  // jobs cannot be handed over
    int start_hour = 10, start_minute = 0, start_second = 0;
    // Texts, tones, console bytes and shots kept for the caller to read after
    // the run; without, a run of any length keeps nothing of them but the
    // trace and the shots' files.
    bool keep_records = true;
};

struct TextEvent {
    uint64_t t;
    std::string bytes;  // code page 437
    std::string utf8;
    int x, y, font, size, dir, colour, horiz, vert;
    int box[4];
};

struct ToneEvent {
    uint64_t t;  // when it started
    unsigned hz;
    unsigned ms;
};

// A text field began (wanted) or ended its wait for typed text.
struct TextEntryEvent {
    uint64_t t;
    bool wanted;
    size_t shots;  // the shots taken before it
};

struct ShotEvent {
    uint64_t t;
    std::string name;
    std::vector<uint8_t> pixels;  // 640 x 480 colour indices
};

enum class RunEnd { Exited, Returned, Idle };

class HeadlessHost : public plat::Host {
public:
    explicit HeadlessHost(Options opts = {});
    ~HeadlessHost() override;

    // Runs a program to its end: it exits, returns, or waits 5 s of virtual
    // time for input once the script is used up (or a key is never taken).
    void run(const std::vector<ScriptEvent>& script, const std::function<int()>& program);

    // plat::Host
    bool open_display() override;
    void close_display() override;
    uint64_t now_ms() override { return now_; }
    void delay(unsigned ms) override;
    void wait_input(unsigned ms, const plat::InputWatch& watch) override;
    void time_of_day(int& hour, int& minute, int& second, int& hundredth) override;
    void animation_step() override;
    void input_poll(plat::Poll what) override;
    void sound(unsigned hz) override;
    void nosound() override;
    void mouse_warp(int x, int y) override;
    void text_drawn(const plat::TextRecord& rec) override;
    void console_output(const char* bytes, std::size_t n, bool graphics_on) override;
    plat::PrinterBackend& printer() override { return printer_; }
    void title_changed(const char* utf8) override;
    void text_entry(bool wanted) override;
    [[noreturn]] void exit_program(int code) override;

    // What the run left behind.
    RunEnd end() const { return end_; }
    int exit_code() const { return exit_code_; }
    const std::string& idle_reason() const { return idle_reason_; }
    const std::vector<TextEvent>& texts() const { return texts_; }
    const std::vector<ToneEvent>& tones() const { return tones_; }
    const std::string& console() const { return console_; }  // code page 437
    const std::vector<ShotEvent>& shots() const { return shots_; }
    const ShotEvent* shot(const std::string& name) const;
    plat::CapturePrinter& capture_printer() { return printer_; }
    bool display_open() const { return display_open_; }
    const std::string& title() const { return title_; }
    const std::vector<TextEntryEvent>& text_entries() const { return text_entries_; }
    bool text_wanted() const { return text_wanted_; }
    size_t events_delivered() const { return next_; }

    // Where events come from once the script is used up: called whenever the
    // program waits for input and finds nothing left, with what it is looking
    // for (the keyboard or the mouse), it appends the next events (or none,
    // and the run ends idle). For runs whose input depends on where the
    // program stands, such as a long run of random use.
    using Generator = std::function<void(std::vector<ScriptEvent>&, plat::Poll)>;
    void set_generator(Generator g) { generator_ = std::move(g); }

    // Changes what the printer reports from now on, as a user switching it on would.
    void set_printer_status(int status) { printer_.set_status(status); }

private:
    void trace(const std::string& json);
    void start_event(const ScriptEvent& ev);
    bool current_finished();
    void end_tone();
    void take_shot(const std::string& name);
    void burst_keys_due();

    Options opts_;
    plat::CapturePrinter printer_;
    std::FILE* trace_ = nullptr;
    uint64_t now_ = 0;

    std::vector<ScriptEvent> script_;
    size_t next_ = 0;
    Generator generator_;
    bool active_ = false;  // an event is under way
    ScriptEvent current_{};
    uint64_t current_start_ = 0;
    std::chrono::steady_clock::time_point hold_until_{};
    bool seen_empty_ = false;  // the program has found nothing once since the last event
    uint64_t last_progress_ = 0;
    int pending_seen_ = 0;   // keys waiting at the last poll
    size_t burst_next_ = 0;  // the next key of a burst under way

    bool tone_on_ = false;
    unsigned tone_hz_ = 0;
    uint64_t tone_start_ = 0;

    RunEnd end_ = RunEnd::Returned;
    int exit_code_ = 0;
    std::string idle_reason_;
    bool display_open_ = false;
    std::string title_ = "Ligar";
    bool text_wanted_ = false;

    std::vector<TextEvent> texts_;
    std::vector<ToneEvent> tones_;
    std::string console_;
    std::vector<ShotEvent> shots_;
    std::vector<TextEntryEvent> text_entries_;
};

// How long a run may wait for input with nothing left to give it, or for
// the program to take what it was given.
constexpr uint64_t IDLE_LIMIT_MS = 5000;

}  // namespace headless
