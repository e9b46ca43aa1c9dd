/*
 * Draws console text into the framebuffer while graphics are on, and passes it to the host in
 * either case. row and col persist between calls, so each write goes on where the last one
 * stopped; console_putc and console_printf both end in console_write. Bells sound last, after the
 * text is drawn and handed over.
 */
#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/text.h"
#include "platform/timing.h"

namespace {

constexpr int COLS = SCREEN_W / 8;
constexpr int ROWS = SCREEN_H / 16;

int row = 0, col = 0;
bool scrolled = false;

void scroll_up()
{
    scrolled = true;
    uint8_t* fb = plat::framebuffer_mut();
    std::memmove(fb, fb + 16 * SCREEN_W, static_cast<size_t>((SCREEN_H - 16) * SCREEN_W));
    std::memset(fb + (SCREEN_H - 16) * SCREEN_W, 0, 16 * SCREEN_W);
}

void new_line()
{
    col = 0;
    if (++row >= ROWS) {
        scroll_up();
        row = ROWS - 1;
    }
}

void draw_cell(uint8_t ch)
{
    const uint8_t* glyph = plat::text::glyph8x16(ch);
    uint8_t* fb = plat::framebuffer_mut();
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < 8; c++)
            fb[(row * 16 + r) * SCREEN_W + col * 8 + c] = ((glyph[r] >> (7 - c)) & 1) ? WHITE : BLACK;
    // Wraps as soon as the last column is filled, so a line feed right after a full line leaves an
    // empty row.
    if (++col >= COLS)
        new_line();
}

void bell()
{
    sound(plat::BELL_HZ);
    delay(plat::BELL_MS);
    nosound();
}

// The program's console is a text-mode stream: a line feed also returns the carriage.
void teletype(uint8_t c)
{
    switch (c) {
    case '\a': break;
    case '\b':
        if (col > 0)
            col--;
        break;
    case '\n': new_line(); break;
    case '\r': col = 0; break;
    default: draw_cell(c); break;
    }
}

}  // namespace

void console_putc(char c)
{
    char s[2] = {c, '\0'};
    console_write(s);
}

void console_write(const char* text)
{
    size_t n = std::strlen(text);
    bool graphics_on = plat::graphics_active();
    if (graphics_on) {
        int first_row = row;
        scrolled = false;
        for (size_t i = 0; i < n; i++)
            teletype(static_cast<uint8_t>(text[i]));
        if (scrolled)
            plat::framebuffer_damage(0, 0, SCREEN_W - 1, SCREEN_H - 1);
        else
            plat::framebuffer_damage(0, first_row * 16, SCREEN_W - 1, row * 16 + 15);
    }
    plat::host().console_output(text, n, graphics_on);
    for (size_t i = 0; i < n; i++)
        if (text[i] == '\a')
            bell();
}

// Text past 1023 bytes is cut to fit the buffer.
void console_printf(const char* format, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    console_write(buf);
}

namespace plat {
// Moves only the cursor; pixels already drawn stay.
void console_reset() { row = col = 0; }
}  // namespace plat
