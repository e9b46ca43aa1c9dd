// The console: text the program writes as plain output. While graphics are on,
// it is drawn like the PC's teletype: 8 x 16 cells from the top-left, white on
// black, with carriage return, line feed and the bell.
#pragma once

#include "platform/formato.h"

#include <cstddef>

void console_write(const char* text);
LIGAR_PRINTF(1, 2) void console_printf(const char* format, ...);
void console_putc(char c);

namespace plat {
void console_reset();
// Where the bell sounds and for how long.
constexpr unsigned BELL_HZ = 800;
constexpr unsigned BELL_MS = 100;
}  // namespace plat
