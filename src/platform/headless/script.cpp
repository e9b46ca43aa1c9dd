#include "platform/headless/script.h"

#include <cstdlib>
#include <sstream>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

namespace headless {

namespace {

struct Named {
    const char* name;
    uint8_t ascii, scan;
};

const Named named_keys[] = {
    {"Enter", 13, 28}, {"Esc", 27, 1}, {"Backspace", 8, 14}, {"Tab", 9, 15}, {"Space", 32, 57},
    {"Left", 0, plat::SC_LEFT}, {"Right", 0, plat::SC_RIGHT}, {"Up", 0, plat::SC_UP},
    {"Down", 0, plat::SC_DOWN}, {"Home", 0, plat::SC_HOME}, {"End", 0, plat::SC_END},
    {"PgUp", 0, plat::SC_PGUP}, {"PgDn", 0, plat::SC_PGDN}, {"Ins", 0, plat::SC_INS},
    {"Del", 0, plat::SC_DEL}, {"F11", 0, plat::SC_F11}, {"F12", 0, plat::SC_F12},
};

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

size_t utf8_length(const std::string& s, size_t i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(n, s.size() - i);
}

}  // namespace

bool parse_key(const std::string& name, Keystroke& out)
{
    out = Keystroke{};
    if (!name.empty() && utf8_length(name, 0) == name.size()) {
        std::string b = plat::utf8_to_cp437(name);
        if (b.size() != 1 || (b[0] == '?' && name != "?"))
            return false;
        out.ascii = static_cast<uint8_t>(b[0]);
        return true;
    }
    for (const Named& n : named_keys) {
        if (name == n.name) {
            out.ascii = n.ascii;
            out.scan = n.scan;
            return true;
        }
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int f = 0;
        if (to_int(name.substr(1), f) && f >= 1 && f <= 10) {
            out.scan = static_cast<uint8_t>(plat::SC_F1 + f - 1);
            return true;
        }
    }
    if (name == "Ctrl-Break") {
        out.ctrl_break = true;
        return true;
    }
    if (name.size() == 6 && name.rfind("Ctrl-", 0) == 0) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])));
        if (c >= 'A' && c <= 'Z') {
            out.ascii = static_cast<uint8_t>(c - 'A' + 1);
            out.ctrl_c = c == 'C';
            return true;
        }
    }
    if (name.size() == 5 && name.rfind("Alt-", 0) == 0) {
        uint8_t sc = plat::alt_scan_code(name[4]);
        if (sc) {
            out.scan = sc;
            return true;
        }
    }
    return false;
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

bool parse_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error)
{
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
        line_no++;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#')
            continue;
        std::string line = raw.substr(start);
        size_t sp = line.find(' ');
        std::string verb = line.substr(0, sp);
        std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
        std::istringstream args(rest);
        std::string a, b, extra;
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(line_no) + ": " + why + ": " + line;
            return false;
        };
        ScriptEvent ev{};
        ev.line = line;
        ev.line_no = line_no;
        if (verb == "key" || verb == "ahead") {
            ev.kind = verb == "key" ? ScriptEvent::Key : ScriptEvent::Ahead;
            // A single blank after the verb names the space character itself.
            std::string name = rest == " " ? rest : rest.substr(0, rest.find_last_not_of(" \t") + 1);
            if (!parse_key(name, ev.key))
                return fail("unknown key");
            out.push_back(ev);
        } else if (verb == "type") {
            for (size_t i = 0; i < rest.size();) {
                size_t n = utf8_length(rest, i);
                ScriptEvent k = ev;
                k.kind = ScriptEvent::Key;
                if (!parse_key(rest.substr(i, n), k.key))
                    return fail("character without a code page 437 byte");
                out.push_back(k);
                i += n;
            }
        } else if (verb == "click" || verb == "press" || verb == "move") {
            ev.kind = verb == "click" ? ScriptEvent::Click : verb == "press" ? ScriptEvent::Press : ScriptEvent::Move;
            args >> a >> b;
            if (!to_int(a, ev.x) || !to_int(b, ev.y) || (args >> extra))
                return fail("expected X Y");
            out.push_back(ev);
        } else if (verb == "release") {
            ev.kind = ScriptEvent::Release;
            out.push_back(ev);
        } else if (verb == "wait") {
            ev.kind = ScriptEvent::Wait;
            int ms = 0;
            args >> a;
            if (!to_int(a, ms) || ms < 0)
                return fail("expected milliseconds");
            ev.ms = static_cast<unsigned>(ms);
            out.push_back(ev);
        } else if (verb == "shot") {
            ev.kind = ScriptEvent::Shot;
            args >> ev.name;
            if (ev.name.empty() || ev.name.find('/') != std::string::npos || ev.name[0] == '.')
                return fail("expected a shot name");
            out.push_back(ev);
        } else if (verb == "printer") {
            ev.kind = ScriptEvent::Printer;
            args >> a;
            ev.status = printer_status_named(a);
            if (ev.status < 0)
                return fail("expected ready, offline or nopaper");
            out.push_back(ev);
        } else {
            return fail("unknown command");
        }
    }
    return true;
}

}  // namespace headless
