// How the window was when the program last ended, so that it comes back so:
// a small text file of settings in the user's configuration folder, the
// same for every host that has a window.
//
//   $XDG_CONFIG_HOME/ligar/finestra.conf   (~/.config/ligar/finestra.conf)
//   %APPDATA%\Ligar\finestra.conf          on Windows
//   # Ligar: la finestra all'ultima uscita
//   larghezza=1280       the window's size out of full screen, in pixels
//   altezza=960
//   scala=2              the picture's scale in it (0: shrunk below 640 x 480)
//   schermo_intero=0     1 when it was full screen
//
// A file that is absent, unreadable or holds anything else is no settings:
// the program starts as it does the first time.
#pragma once

#include <string>

namespace plat {

struct WindowState {
    int width = 0, height = 0;  // 0: none remembered
    int scale = 0;
    bool full_screen = false;
};

// Where the settings live; empty when the user has no home to keep them in.
std::string window_state_path();
// False, and the state untouched, when the text is no settings of ours.
bool parse_window_state(const std::string& text, WindowState& state);
std::string window_state_text(const WindowState& state);
bool read_window_state(const std::string& path, WindowState& state);
// Replaces the file whole, making its folder when needed; on failure the old
// file stays and *err has the system's error.
bool write_window_state(const std::string& path, const WindowState& state, int* err);
// The window as the user leaves it, kept for the next start: its size out of
// full screen and whether it is full screen (a window under half the picture
// is not worth keeping). False when it could not be kept, with the reason in
// the program's words (UTF-8) in *why; a failure costs only that.
bool keep_window_state(int width, int height, bool full_screen, std::string* why);

}  // namespace plat
