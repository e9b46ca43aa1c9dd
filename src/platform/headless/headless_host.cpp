#include "platform/headless/headless_host.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/headless/json.h"
#include "platform/headless/png_io.h"
#include "platform/host_calls.h"

namespace headless {

namespace {

// Unwinds the program when it ends, whatever depth it ends at.
struct ProgramExit {
    int code;
};
struct ProgramIdle {};

std::string t_field(uint64_t t) { return "\"t\":" + std::to_string(t); }

}  // namespace

HeadlessHost::HeadlessHost(Options opts) : opts_(std::move(opts))
{
    printer_.set_status(opts_.printer_status);
    printer_.set_fail_jobs(opts_.printer_fails);
    if (!opts_.trace_file.empty())
        trace_ = plat::os::open_stream(opts_.trace_file.c_str(), "w");
}

HeadlessHost::~HeadlessHost()
{
    if (trace_)
        std::fclose(trace_);
    if (plat::host_installed() && &plat::host() == this)
        plat::install_host(nullptr);
}

void HeadlessHost::trace(const std::string& json)
{
    if (trace_)
        std::fprintf(trace_, "{%s}\n", json.c_str());
}

void HeadlessHost::run(const std::vector<ScriptEvent>& script, const std::function<int()>& program)
{
    script_ = script;
    next_ = 0;
    active_ = false;
    seen_empty_ = false;
    last_progress_ = now_;
    pending_seen_ = 0;
    title_ = "Ligar";
    plat::install_host(this);
    plat::platform_reset();
    plat::mouse_set_present(!opts_.no_mouse);
    try {
        exit_code_ = program();
        end_ = RunEnd::Returned;
    } catch (const ProgramExit& e) {
        exit_code_ = e.code;
        end_ = RunEnd::Exited;
        trace("\"ev\":\"exit\"," + t_field(now_) + ",\"code\":" + std::to_string(e.code));
    } catch (const ProgramIdle&) {
        end_ = RunEnd::Idle;
        trace("\"ev\":\"idle\"," + t_field(now_) + ",\"pending\":" + json_string(idle_reason_));
    }
    end_tone();
    if (trace_)
        std::fflush(trace_);
}

bool HeadlessHost::open_display()
{
    display_open_ = !opts_.no_graphics;
    return display_open_;
}

void HeadlessHost::close_display() { display_open_ = false; }

void HeadlessHost::delay(unsigned ms)
{
    now_ += ms;
    burst_keys_due();
}

// The program waits for input here as it does when it polls, so the script
// goes on meanwhile, a poll a millisecond.
void HeadlessHost::wait_input(unsigned ms, const plat::InputWatch& watch)
{
    uint64_t end = now_ + ms;
    while (now_ < end && !watch.arrived())
        input_poll(plat::Poll::Keyboard);
}

void HeadlessHost::time_of_day(int& hour, int& minute, int& second, int& hundredth)
{
    uint64_t start = static_cast<uint64_t>(opts_.start_hour) * 3600000 +
                     static_cast<uint64_t>(opts_.start_minute) * 60000 +
                     static_cast<uint64_t>(opts_.start_second) * 1000;
    uint64_t t = (start + now_) % (24ull * 3600000);
    hour = static_cast<int>(t / 3600000);
    minute = static_cast<int>(t / 60000 % 60);
    second = static_cast<int>(t / 1000 % 60);
    hundredth = static_cast<int>(t / 10 % 100);
}

// In this host an animation step costs one millisecond and nothing else.
void HeadlessHost::animation_step()
{
    now_ += 1;
    burst_keys_due();
}

// A quick typist does not wait for the program: each key of a burst goes in
// at its time, and a full buffer drops it as the PC's does.
void HeadlessHost::burst_keys_due()
{
    if (!active_ || current_.kind != ScriptEvent::Burst)
        return;
    while (burst_next_ < current_.keys.size() && current_start_ + burst_next_ * current_.ms <= now_)
        press(current_.keys[burst_next_++]);
}

void HeadlessHost::take_shot(const std::string& name)
{
    ShotEvent s{now_, name, std::vector<uint8_t>(SCREEN_W * SCREEN_H)};
    if (opts_.shots_cursor)
        plat::compose_cursor(plat::framebuffer(), s.pixels.data());
    else
        std::memcpy(s.pixels.data(), plat::framebuffer(), s.pixels.size());
    std::string file;
    if (!opts_.shots_dir.empty()) {
        file = opts_.shots_dir + "/" + name + ".png";
        if (!write_png(file, s.pixels.data()))
            file.clear();
    }
    trace("\"ev\":\"shot\"," + t_field(now_) + ",\"name\":" + json_string(name) + ",\"file\":" + json_string(file));
    if (opts_.keep_records)
        shots_.push_back(std::move(s));
}

const ShotEvent* HeadlessHost::shot(const std::string& name) const
{
    for (auto it = shots_.rbegin(); it != shots_.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

void HeadlessHost::start_event(const ScriptEvent& ev)
{
    trace("\"ev\":\"input\"," + t_field(now_) + ",\"line\":" + json_string(ev.line));
    current_ = ev;
    current_start_ = now_;
    active_ = false;
    switch (ev.kind) {
    case ScriptEvent::Key:
    case ScriptEvent::Ahead:
        if (press(ev.key) > 0)
            active_ = ev.kind == ScriptEvent::Key;
        break;
    case ScriptEvent::Burst:
        active_ = true;
        burst_next_ = 0;
        burst_keys_due();
        break;
    // A click is a press and its release at once, as quick as a click can
    // be; the mouse driver holds it down for the reads that follow.
    case ScriptEvent::Click:
        plat::mouse_host_position(ev.x, ev.y);
        plat::mouse_host_button(0, true, now_);
        plat::mouse_host_button(0, false, now_);
        active_ = true;
        break;
    case ScriptEvent::Press:
        plat::mouse_host_position(ev.x, ev.y);
        plat::mouse_host_button(0, true, now_);
        break;
    case ScriptEvent::Release: plat::mouse_host_button(0, false, now_); break;
    case ScriptEvent::Move: plat::mouse_host_position(ev.x, ev.y); break;
    case ScriptEvent::Wait: active_ = true; break;
    case ScriptEvent::Shot: take_shot(ev.name); break;
    case ScriptEvent::Printer: printer_.set_status(ev.status); break;
    case ScriptEvent::Close: plat::request_window_close(); break;
    case ScriptEvent::Hold:
        // Real time, for a signal from outside to arrive at a known moment:
        // whoever sends it watches the trace for this line.
        hold_until_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ev.ms);
        active_ = true;
        if (trace_)
            std::fflush(trace_);
        break;
    }
    if (!active_)
        last_progress_ = now_;
}

bool HeadlessHost::current_finished()
{
    switch (current_.kind) {
    case ScriptEvent::Key: return plat::keyboard_pending() == 0;
    case ScriptEvent::Burst: return burst_next_ == current_.keys.size() && plat::keyboard_pending() == 0;
    case ScriptEvent::Click: return (plat::mouse_buttons() & 1) == 0;
    case ScriptEvent::Wait: return now_ - current_start_ >= current_.ms;
    case ScriptEvent::Hold:
        if (plat::quit_pending() || std::chrono::steady_clock::now() >= hold_until_)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return false;
    default: return true;
    }
}

// The heart of the patient typist: the next event goes in only once the last
// one is over and the program has looked for input and found none, twice in a
// row, so that a field that discards keys after each one never loses a key.
// Typed-ahead keys go in as soon as the event before them is over.
void HeadlessHost::input_poll(plat::Poll what)
{
    burst_keys_due();
    if (active_ && current_finished()) {
        active_ = false;
        seen_empty_ = false;
        last_progress_ = now_;
    }
    bool released = false;
    while (!active_ && next_ < script_.size() && script_[next_].kind == ScriptEvent::Ahead) {
        start_event(script_[next_++]);
        released = true;
    }
    int pending = plat::keyboard_pending();
    if (pending < pending_seen_)
        last_progress_ = now_;  // the program took a key typed ahead
    pending_seen_ = pending;
    bool empty = !active_ && pending == 0;
    if (empty && !released) {
        if (seen_empty_) {
            if (next_ >= script_.size() && generator_)
                generator_(script_, what);
            while (!active_ && next_ < script_.size()) {
                start_event(script_[next_++]);
                released = true;
            }
        } else {
            seen_empty_ = true;
        }
    }
    if (released)
        return;
    now_ += 1;
    // Nothing more will come: the script is used up, or a key typed ahead
    // waits for a program that does not read the keyboard.
    if (!active_ && (next_ >= script_.size() || pending > 0) && now_ - last_progress_ >= IDLE_LIMIT_MS) {
        idle_reason_ = pending ? "a key nobody read" : "";
        throw ProgramIdle{};
    }
    uint64_t given = current_.kind == ScriptEvent::Burst ? current_.keys.size() * current_.ms : 0;
    bool taken =
        current_.kind == ScriptEvent::Key || current_.kind == ScriptEvent::Burst || current_.kind == ScriptEvent::Click;
    if (active_ && taken && now_ - current_start_ >= IDLE_LIMIT_MS + given) {
        idle_reason_ = "line " + std::to_string(current_.line_no) + " (" + current_.line + "): the " +
                       (current_.kind == ScriptEvent::Click ? "click" : "key") + " was never read";
        throw ProgramIdle{};
    }
}

void HeadlessHost::end_tone()
{
    if (!tone_on_)
        return;
    tone_on_ = false;
    unsigned ms = static_cast<unsigned>(now_ - tone_start_);
    if (opts_.keep_records)
        tones_.push_back({tone_start_, tone_hz_, ms});
    if (trace_)
        trace("\"ev\":\"tone\"," + t_field(tone_start_) + ",\"hz\":" + std::to_string(tone_hz_) +
              ",\"ms\":" + std::to_string(ms));
}

void HeadlessHost::sound(unsigned hz)
{
    end_tone();
    tone_on_ = true;
    tone_hz_ = hz;
    tone_start_ = now_;
}

void HeadlessHost::nosound() { end_tone(); }

void HeadlessHost::mouse_warp(int /*x*/, int /*y*/) {}

void HeadlessHost::text_drawn(const plat::TextRecord& rec)
{
    if (!trace_ && !opts_.keep_records)
        return;
    TextEvent e{now_,      rec.bytes,     plat::cp437_to_utf8(rec.bytes),
                rec.x,     rec.y,         rec.font,
                rec.size,  rec.direction, rec.colour,
                rec.horiz, rec.vert,      {rec.box[0], rec.box[1], rec.box[2], rec.box[3]}};
    if (trace_)
        trace("\"ev\":\"text\"," + t_field(now_) + ",\"text\":" + json_string(e.utf8) +
              ",\"x\":" + std::to_string(e.x) + ",\"y\":" + std::to_string(e.y) +
              ",\"font\":" + std::to_string(e.font) + ",\"size\":" + std::to_string(e.size) +
              ",\"dir\":" + std::to_string(e.dir) + ",\"colour\":" + std::to_string(e.colour) + ",\"just\":[" +
              std::to_string(e.horiz) + "," + std::to_string(e.vert) + "],\"box\":[" + std::to_string(e.box[0]) + "," +
              std::to_string(e.box[1]) + "," + std::to_string(e.box[2]) + "," + std::to_string(e.box[3]) + "]");
    if (opts_.keep_records)
        texts_.push_back(std::move(e));
}

void HeadlessHost::console_output(const char* bytes, std::size_t n, bool /*graphics_on*/)
{
    std::string b(bytes, n);
    if (opts_.keep_records)
        console_ += b;
    if (trace_)
        trace("\"ev\":\"console\"," + t_field(now_) + ",\"text\":" + json_string(plat::cp437_to_utf8(b)));
}

void HeadlessHost::title_changed(const char* utf8)
{
    if (title_ == utf8)
        return;
    title_ = utf8;
    trace("\"ev\":\"title\"," + t_field(now_) + ",\"text\":" + json_string(title_));
}

void HeadlessHost::text_entry(bool wanted)
{
    text_wanted_ = wanted;
    if (trace_)
        trace("\"ev\":\"keyboard\"," + t_field(now_) + ",\"wanted\":" + (wanted ? "true" : "false"));
    if (opts_.keep_records)
        text_entries_.push_back({now_, wanted, shots_.size()});
}

void HeadlessHost::exit_program(int code) { throw ProgramExit{code}; }

}  // namespace headless
