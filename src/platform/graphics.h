// Our 640 x 480, 16-colour graphics library: one palette framebuffer, a viewport,
// the current drawing state, and the operations the screens use under their
// classic names. Coordinates are relative to the viewport; everything drawn is
// clipped to the viewport when its clipping is on, and always to the screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/screen.h"

// clang-format off
enum colors {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};
// clang-format on

// Drivers and modes for initgraph.
constexpr int DETECT = 0;
constexpr int VGA = 9;
constexpr int VGAHI = 2;

// Results of graphresult.
enum graph_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
};

// Fonts and text layout.
enum font_names { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3 };
constexpr int HORIZ_DIR = 0;
constexpr int VERT_DIR = 1;
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

// Lines and fills.
enum line_styles { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
constexpr int NORM_WIDTH = 1;
constexpr int THICK_WIDTH = 3;
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };

// putimage operations.
enum putimage_ops { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

struct viewporttype {
    int left, top, right, bottom;
    int clip;
};

struct textsettingstype {
    int font, direction, charsize, horiz, vert;
};

// Start and end. The built-in driver and fonts are registered first, as a
// program that carries them inside itself does; registration answers a
// negative error code when refused, the driver or font number otherwise.
int registerdriver(int driver);
int registerfont(int font);
void initgraph(int* driver, int* mode, const char* path);
void closegraph();
int graphresult();
const char* grapherrormsg(int errorcode);

int getmaxx();
int getmaxy();

void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype* vp);
void cleardevice();
void clearviewport();

void setcolor(int colour);
int getcolor();
void setbkcolor(int colour);
int getbkcolor();
void setlinestyle(int style, unsigned pattern, int thickness);
void setfillstyle(int pattern, int colour);
struct fillsettingstype {
    int pattern, color;
};
struct linesettingstype {
    int linestyle;
    unsigned upattern;
    int thickness;
};
void getfillsettings(fillsettingstype* fs);
void getlinesettings(linesettingstype* ls);

void putpixel(int x, int y, int colour);
int getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);

void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void gettextsettings(textsettingstype* ts);
void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);
int textheight(const char* text);

unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

namespace plat {

// The framebuffer as hosts read it, and how they learn what changed, are in
// platform/host_calls.h. Writing into it beside the library:
uint8_t* framebuffer_mut();
// The cursor over the picture changed, or pixels that are not the library's.
void framebuffer_touched();
// Marks pixels that something beside the library wrote through framebuffer_mut.
void framebuffer_damage(int x0, int y0, int x1, int y1);

// Sees every run of pixels the library writes: len pixels from (x, y),
// along the row, or down the column when vertical. For benchmarks; null stops it.
using WriteObserver = void (*)(int x, int y, int len, bool vertical);
void observe_writes(WriteObserver observer);
bool graphics_active();

// Makes the next registrations refuse, as a damaged built-in driver would.
void graphics_refuse_registration(bool refuse);

// Puts the library back to the state of a program that has not started graphics.
void graphics_reset();

}  // namespace plat
