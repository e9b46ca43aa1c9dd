/*
 * Turns script text into the list of events that the headless host plays. parse_script splits each
 * line into a verb and the rest, parse_line builds the events, and parse_key and text_key make the
 * keystrokes. A refusal travels up as a short reason, to which parse_script adds the line number
 * and the line. press is used later, during the run, to hand a keystroke to the platform's
 * keyboard.
 */
#include "platform/headless/script.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "platform/host_calls.h"

namespace headless {

namespace {

struct Named {
    const char* name;
    uint8_t key;
};

const Named named_keys[] = {
    {"Enter", plat::KEY_ENTER}, {"Esc", plat::KEY_ESC},     {"Backspace", plat::KEY_BACKSPACE},
    {"Tab", plat::KEY_TAB},     {"Space", plat::KEY_SPACE}, {"Left", plat::KEY_LEFT},
    {"Right", plat::KEY_RIGHT}, {"Up", plat::KEY_UP},       {"Down", plat::KEY_DOWN},
    {"Home", plat::KEY_HOME},   {"End", plat::KEY_END},     {"PgUp", plat::KEY_PGUP},
    {"PgDn", plat::KEY_PGDN},   {"Ins", plat::KEY_INS},     {"Del", plat::KEY_DEL},
    {"F11", plat::KEY_F11},     {"F12", plat::KEY_F12},     {"Break", plat::KEY_BREAK},
};

// Takes the string only if all of it is a number: an empty one and 12x are refused and leave v
// alone. Negative numbers pass, so callers that need a range check it themselves.
bool to_int(const std::string& s, int& v)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    long r = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0')
        return false;
    v = static_cast<int>(r);
    return true;
}

// A character as the window's text events bring it: one the code page can
// show and the keyboard can type.
bool text_key(char32_t cp, Keystroke& out)
{
    // The code page byte serves only for this test; the keystroke carries the code point.
    uint8_t b = plat::codepoint_to_cp437(cp);
    if (b < 32 || b == 0x7F)
        return false;
    out = Keystroke{true, cp, 0, 0};
    return true;
}

}  // namespace

// HeadlessHost::start_event waits for a Key event to be read only when this result is above 0.
int press(const Keystroke& k)
{
    return k.text ? plat::keyboard_text(k.codepoint) : plat::keyboard_key(k.key, k.modifiers);
}

bool parse_key(const std::string& name, Keystroke& out)
{
    out = Keystroke{};
    std::u32string cps = plat::utf8_codepoints(name);
    // A lone character is text, so F is the letter while F1 goes on to the key names.
    if (cps.size() == 1 && (name.size() == 1 || cps[0] >= 0x80))
        return text_key(cps[0], out);
    std::string rest = name;
    unsigned mods = 0;
    // Repeats until a pass strips nothing, so prefixes may come in any order: Shift-Ctrl-F5 loses
    // Shift- in the first pass and Ctrl- in the second. A bare prefix is not stripped, as nothing
    // would remain.
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, mod] :
             {std::pair{"Ctrl-", plat::MOD_CTRL}, {"Alt-", plat::MOD_ALT}, {"Shift-", plat::MOD_SHIFT}})
            if (rest.size() > std::strlen(prefix) && rest.rfind(prefix, 0) == 0) {
                rest = rest.substr(std::strlen(prefix));
                mods |= mod;
                more = true;
            }
    }
    // The window types a blank as text; with Ctrl or Alt it is a key.
    if (rest == "Space" && !(mods & (plat::MOD_CTRL | plat::MOD_ALT)))
        return text_key(' ', out);
    uint8_t key = 0;
    for (const Named& n : named_keys)
        if (rest == n.name)
            key = n.key;
    int f = 0;
    // F7 gives KEY_F1 + 6. The range stops at 10; F11 and F12 come from the table.
    if (!key && rest.size() >= 2 && rest[0] == 'F' && to_int(rest.substr(1), f) && f >= 1 && f <= 10)
        key = static_cast<uint8_t>(plat::KEY_F1 + f - 1);
    // Without Ctrl or Alt a single character finds no key here, so Shift-a is refused.
    if (!key && rest.size() == 1 && (mods & (plat::MOD_CTRL | plat::MOD_ALT)))
        key = plat::key_for(rest[0]);
    if (!key)
        return false;
    out = Keystroke{false, 0, key, mods};
    return true;
}

int printer_status_named(const std::string& word)
{
    if (word == "ready")
        return plat::PRN_READY;
    if (word == "offline")
        return 0;  // switched off: not selected, busy
    if (word == "nopaper")
        return plat::PRN_READY | plat::PRN_OUT_OF_PAPER;
    return -1;
}

namespace {

// "burst MS TEXT": one key of the text every MS ms.
const char* parse_burst(const std::string& rest, ScriptEvent& ev)
{
    ev.kind = ScriptEvent::Burst;
    int ms = 0;
    // Only the first blank separates, so later ones are typed. With burst 50 abc, a is due at 0
    // ms, b at 50 and c at 100.
    size_t sp = rest.find(' ');
    if (sp == std::string::npos || !to_int(rest.substr(0, sp), ms) || ms < 0)
        return "expected milliseconds and a text";
    ev.ms = static_cast<unsigned>(ms);
    for (char32_t cp : plat::utf8_codepoints(rest.substr(sp + 1))) {
        Keystroke k;
        if (!text_key(cp, k))
            return "character the keyboard cannot type";
        ev.keys.push_back(k);
    }
    return ev.keys.empty() ? "expected milliseconds and a text" : nullptr;
}

// The events of one line, its verb and the rest after it; nullptr, or why
// the line is refused.
const char* parse_line(const std::string& verb, const std::string& rest, ScriptEvent ev, std::vector<ScriptEvent>& out)
{
    std::istringstream args(rest);
    std::string a, b, extra;
    if (verb == "key" || verb == "ahead") {
        // The host waits for a Key to be taken before going on, but not for an Ahead.
        ev.kind = verb == "key" ? ScriptEvent::Key : ScriptEvent::Ahead;
        // A single blank after the verb names the space character itself.
        std::string name = rest == " " ? rest : rest.substr(0, rest.find_last_not_of(" \t") + 1);
        if (!parse_key(name, ev.key))
            return "unknown key";
    } else if (verb == "type") {
        // Each character becomes its own Key event under the same line number, so type ab waits
        // for a to be read before b goes in.
        for (char32_t cp : plat::utf8_codepoints(rest)) {
            ScriptEvent k = ev;
            k.kind = ScriptEvent::Key;
            if (!text_key(cp, k.key))
                return "character the keyboard cannot type";
            out.push_back(k);
        }
        return nullptr;
    } else if (verb == "burst") {
        if (const char* why = parse_burst(rest, ev))
            return why;
    } else if (verb == "click" || verb == "press" || verb == "move") {
        ev.kind = verb == "click" ? ScriptEvent::Click : verb == "press" ? ScriptEvent::Press : ScriptEvent::Move;
        args >> a >> b;
        // A missing number leaves its string empty, which to_int refuses; a third word is refused
        // too.
        if (!to_int(a, ev.x) || !to_int(b, ev.y) || (args >> extra))
            return "expected X Y";
    } else if (verb == "release") {
        ev.kind = ScriptEvent::Release;
    } else if (verb == "wait" || verb == "hold") {
        ev.kind = verb == "wait" ? ScriptEvent::Wait : ScriptEvent::Hold;
        int ms = 0;
        args >> a;
        if (!to_int(a, ms) || ms < 0)
            return "expected milliseconds";
        ev.ms = static_cast<unsigned>(ms);
    } else if (verb == "close") {
        if (!rest.empty())
            return "close takes nothing";
        ev.kind = ScriptEvent::Close;
    } else if (verb == "shot") {
        ev.kind = ScriptEvent::Shot;
        args >> ev.name;
        // The host builds the picture's file name from this, so a slash or a leading dot is
        // refused.
        if (ev.name.empty() || ev.name.find('/') != std::string::npos || ev.name[0] == '.')
            return "expected a shot name";
    } else if (verb == "printer") {
        ev.kind = ScriptEvent::Printer;
        args >> a;
        ev.status = printer_status_named(a);
        if (ev.status < 0)
            return "expected ready, offline or nopaper";
    } else {
        return "unknown command";
    }
    out.push_back(ev);
    return nullptr;
}

}  // namespace

// On failure out still holds the events of earlier lines, so the result must be checked before out
// is used.
bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error)
{
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the numbers match the file.
        line_no++;
        // runner_main reads the file in binary, so a CRLF ending leaves its carriage return here.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#')
            continue;
        // Only leading blanks go; trailing ones may be text to type.
        std::string line = raw.substr(start);
        size_t sp = line.find(' ');
        ScriptEvent ev{};
        ev.line = line;
        ev.line_no = line_no;
        if (const char* why =
                parse_line(line.substr(0, sp), sp == std::string::npos ? "" : line.substr(sp + 1), ev, out)) {
            error = "line " + std::to_string(line_no) + ": " + why + ": " + line;
            return false;
        }
    }
    return true;
}

}  // namespace headless
