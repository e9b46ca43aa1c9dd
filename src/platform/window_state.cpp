/*
 * Saves the window's size, scale and full-screen flag as key=value lines and reads them back,
 * refusing the whole text when one line does not fit. On the way out keep_window_state fills a
 * WindowState and hands it to write_window_state, which makes the folder and replaces the file
 * with the text from window_state_text. On the way in read_window_state loads a bounded text and
 * parse_window_state checks it. The two ways share the key names and ranges, so a change to the
 * writer needs the same change in the parser.
 */
#include "platform/window_state.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/places.h"
#include "platform/replace.h"
#include "platform/screen.h"

namespace plat {

namespace {

// Beyond any display there is; the least is half the picture, as the window's own minimum.
constexpr int LARGEST = 16384;

bool number(const std::string& text, int least, int most, int& out)
{
    // Digits only, so a sign or a blank is refused, and at most six of them, so atoi cannot
    // overflow: 999999 is the largest value it sees. On failure out keeps its value.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int v = std::atoi(text.c_str());
    if (v < least || v > most)
        return false;
    out = v;
    return true;
}

}  // namespace

std::string window_state_path()
{
    std::string folder = user_folder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? folder : folder + "/finestra.conf";
}

bool parse_window_state(const std::string& text, WindowState& state)
{
    WindowState s;
    bool width = false, height = false, scale = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            return false;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        int full = 0;
        // The size and scale branches also note that their key was seen; an unknown key or a value
        // out of range ends the parse. When a key is repeated, the later line wins.
        bool good = key == "larghezza"        ? (width = number(value, 320, LARGEST, s.width))
                    : key == "altezza"        ? (height = number(value, 240, LARGEST, s.height))
                    : key == "scala"          ? (scale = number(value, 0, 32, s.scale))
                    : key == "schermo_intero" ? number(value, 0, 1, full)
                                              : false;
        if (!good)
            return false;
        if (key == "schermo_intero")
            s.full_screen = full == 1;
    }
    if (width != height)
        return false;  // half a size is no size
    // A scale can stand in for a missing size: scala=2 alone gives 1280 by 960. scala=0 alone
    // gives none and is refused below.
    if (!width && scale && s.scale > 0) {
        s.width = 640 * s.scale;
        s.height = 480 * s.scale;
        width = true;
    }
    if (!width && !s.full_screen)
        return false;
    state = s;
    return true;
}

std::string window_state_text(const WindowState& s)
{
    return "# Ligar: la finestra all'ultima uscita\n"
           "larghezza=" +
           std::to_string(s.width) + "\n" + "altezza=" + std::to_string(s.height) + "\n" +
           "scala=" + std::to_string(s.scale) + "\n" + "schermo_intero=" + (s.full_screen ? "1" : "0") + "\n";
}

bool read_window_state(const std::string& path, WindowState& state)
{
    if (path.empty())
        return false;
    // A file of settings is a few lines; anything larger, or anything but a
    // plain file (a pipe would keep the window from ever opening, a link to
    // a device would be read for ever), is not ours.
    char text[4097];
    std::size_t n = 0;
    // A full buffer counts as too long, so 4096 bytes is the most accepted.
    if (read_whole_file(path.c_str(), text, sizeof text, &n) != FileError::None || n == sizeof text)
        return false;
    return parse_window_state(std::string(text, n), state);
}

bool write_window_state(const std::string& path, const WindowState& state, int* err)
{
    std::size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos) {
        *err = ENOENT;
        return false;
    }
    std::string folder = path.substr(0, slash);
    if (!make_folders(folder)) {
        *err = errno;
        return false;
    }
    std::string text = window_state_text(state);
    if (replace_file(path.c_str(), text.data(), text.size(), 0600) != FileError::None) {
        *err = errno ? errno : EIO;
        return false;
    }
    return true;
}

bool keep_window_state(int width, int height, bool full_screen, std::string* why)
{
    WindowState st;
    st.full_screen = full_screen;
    st.width = width;
    st.height = height;
    // The largest whole scale that fits both ways: for a 640 by 480 picture, 1280 by 700 gives
    // min(2, 1) = 1.
    st.scale = std::min(width / SCREEN_W, height / SCREEN_H);
    if (width < SCREEN_W / 2 || height < SCREEN_H / 2)
        return true;
    std::string path = window_state_path();
    int err = 0;
    // Having no place to keep the settings counts as success, so *why is set only when a write
    // fails.
    if (path.empty() || write_window_state(path, st, &err))
        return true;
    *why = "la finestra non si ricorda in " + path + ": " + std::strerror(err);
    return false;
}

}  // namespace plat
