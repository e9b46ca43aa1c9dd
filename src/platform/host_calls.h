// Everything a host may call or use of the platform, and nothing else: what
// a host implements is in platform/host.h. A host is written from these two
// headers (and from the headless host, the simplest whole one); the layering
// test refuses a host that includes any other header of the platform.
//
// A host reports what happened at the machine as raw events (a key by the
// place it has on the PC keyboard, a character typed, a button, the pointer,
// the window's close button, a signal's wake), and the platform turns them
// into what the program reads, from one table, the same for every host. It
// shows the framebuffer when it changed, and it uses a few services of the
// platform: the code page table, the PNG writer, the printing transport, a
// file replaced whole, the window's settings, the speaker's samples.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "platform/cp437.h"            // the code page table, UTF-8 in and out
#include "platform/os_file.h"          // paths and streams in UTF-8 on every system
#include "platform/pacing.h"           // the pace of a program that polls for input
#include "platform/places.h"           // the user's own folders, made when missing
#include "platform/printer_backend.h"  // printing's transport and its status bits
#include "platform/replace.h"          // a file replaced whole (the window's settings)
#include "platform/screen.h"           // the picture's size, rectangles and colours
#include "platform/speaker_wave.h"     // the speaker's square wave for a sound card
#include "platform/window_state.h"     // the window's size kept between runs

namespace plat {

// ---- Starting -----------------------------------------------------------

// Puts every piece of the platform back to its power-on state: before a
// program runs, and before each run of a host that runs it more than once.
void platform_reset();
// Whether the machine has a mouse at all (the driver's reset says so).
void mouse_set_present(bool present);

// ---- The keyboard -------------------------------------------------------

// Keys by their place on the PC keyboard (scan code set 1), for the keys that
// type no character. The letters, digits and signs are found with key_for().
// clang-format off
enum keys {
    KEY_ESC = 0x01, KEY_BACKSPACE = 0x0E, KEY_TAB = 0x0F, KEY_ENTER = 0x1C, KEY_SPACE = 0x39,
    KEY_F1 = 0x3B, KEY_F10 = 0x44, KEY_F11 = 0x57, KEY_F12 = 0x58,
    KEY_BREAK = 0x46,  // Scroll Lock; with Ctrl, or Pause with Ctrl, the Break
    KEY_HOME = 0x47, KEY_UP = 0x48, KEY_PGUP = 0x49, KEY_LEFT = 0x4B, KEY_RIGHT = 0x4D,
    KEY_END = 0x4F, KEY_DOWN = 0x50, KEY_PGDN = 0x51, KEY_INS = 0x52, KEY_DEL = 0x53,
};
// clang-format on

constexpr unsigned MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4;

// A key went down (a held key repeating goes down again). A key whose column
// is a character puts nothing: its character comes as text, in the layout of
// the desktop's keyboard. Returns the keystrokes put into the buffer.
int keyboard_key(uint8_t key, unsigned modifiers);
// A character typed. One that code page 437 has no byte for was never
// typeable on the PC and is dropped, and so are control characters, which
// come as keys. Returns the keystrokes put into the buffer.
int keyboard_text(char32_t codepoint);
// The key that types an ASCII character on the PC's own keyboard (a letter in
// either case, a digit, a sign), or 0.
uint8_t key_for(char c);
// A keystroke straight into the buffer, for a keyboard with no places, such
// as a terminal's; a full buffer drops it, as the PC does.
bool keyboard_push(uint8_t ascii, uint8_t scan);
// Keystrokes waiting in the buffer.
int keyboard_pending();

// ---- The mouse ----------------------------------------------------------

// Where the real pointer is, in 640 x 480 picture pixels (a report of the
// same place again changes nothing).
void mouse_host_position(int x, int y);
// A button (0 left, 1 right, 2 middle) went down or up at t_ms of the host's
// clock. A short click stays down for the reads that follow it, so that a
// screen that reads the mouse between other work still sees it.
void mouse_host_button(int button, bool down, uint64_t t_ms);
// The buttons as the next read would report them.
int mouse_buttons();
// When a short click held down ends for the reads that follow, in the host's
// milliseconds; false when none is held. A host asleep until input wakes then.
bool mouse_release_due(uint64_t& at_ms);

// ---- Requests to end ----------------------------------------------------

// The window's close button: the program asks its own exit questions.
void request_window_close();
// The system asks the program to end (a logout, a shutdown), for hosts that
// learn of it otherwise than by a signal.
void request_signal_quit(int signal);
// SIGTERM and SIGHUP from now on only set the request and wake the host.
void install_quit_signals();
// The page around the program has work for it (platform/page_work.h).
void request_page_work();
// Whether a request waits for the program to notice it.
bool quit_pending();

// A host that sleeps with no deadline watches this descriptor too: it is
// readable when a signal asked the program to end, and then the host drains
// it and lets the program look for input (made on the first call, never
// from a signal handler).
int wake_host_fd();
void wake_host_drain();
#ifdef _WIN32
// On Windows, where there is no such descriptor (wake_host_fd() is -1): an
// event a host waits on beside its messages (MsgWaitForMultipleObjects),
// a HANDLE, set by a request to end.
void* wake_host_event();
#endif

// How many times the program has read the clock or the time of day: a host
// must not sleep until input while a loop that polls for input also watches
// the time.
uint64_t clock_reads();
// Twice the times the program has looked for input (a key, the mouse, or a
// wait that input ends), and one more while it looks: what drives it from
// outside, as a person at a real keyboard, gives the next event once the
// program looks again.
uint64_t input_looks();

// ---- The picture --------------------------------------------------------

// The framebuffer, row by row, one colour index per byte.
const uint8_t* framebuffer();
// Grows whenever a pixel may have changed, or the cursor over the picture:
// a host shows a frame when it moved.
uint64_t framebuffer_generation();
// The rectangles drawn on since the last call, at most max of them (the rest
// joined into the last), and forgets them: a host shows only those.
int framebuffer_take_damage(Rect* out, int max);

// The mouse cursor is never in the framebuffer; a host draws it over the
// picture it shows. The picture as the driver shows it: frame with the
// cursor over it when it is visible (screen AND mask XOR cursor, on colour
// indices).
void compose_cursor(const uint8_t* frame, uint8_t* out);
// The same for the pixels of r alone: out is a whole frame of which only r is written.
void compose_cursor(const uint8_t* frame, uint8_t* out, const Rect& r);
// The pixels the cursor covers on the screen; false while it is hidden.
bool cursor_rect(Rect& r);
// What a frame shows anew: the rectangles drawn on since the last frame and
// the cursor where it was and where it is now (where it was shown the host
// keeps between frames, in cursor_was and cursor_shown), or with whole the
// whole picture alone; at most max + 2 rectangles into out.
int frame_rects(Rect* out, int max, bool whole, Rect& cursor_was, bool& cursor_shown);

// ---- Services -----------------------------------------------------------

// Writes w x h colour indices, row by row, with the program's palette, as an
// indexed PNG; false when the stream refused (the caller closes it).
bool write_png(std::FILE* f, const uint8_t* pixels, int w, int h);
// A picture of the screen as the user asks for it, into the current folder:
// "ligar-AAAAMMGG-HHMMSS.png" for that time, with "-2", "-3" ... before the
// extension for the later pictures of one second, never over another file.
// Gives the file's name; on failure nothing is left behind and *err has the
// system's error.
bool save_screenshot(const uint8_t* pixels, std::time_t when, std::string* name, int* err);
// The printer of the real program: the device or file named by
// LIGAR_STAMPANTE when it is set, otherwise the default CUPS destination.
std::unique_ptr<PrinterBackend> make_system_printer();

}  // namespace plat
