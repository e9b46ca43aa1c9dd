// The mouse through the driver's register interface.
#pragma once

#include <cstdint>

#include "platform/mouse.h"

struct Bottone;

// Performs the driver function in *ax on the caller's registers and writes
// all four back. The screens poll with the application's block (ax, bx, cx,
// dx) and hand the function over from one call to the next: ax holds the
// function of the next call, and every poll puts plat::MOUSE_READ back into
// it right after the call. A screen that sets ax to plat::MOUSE_SHOW makes
// its next poll show the cursor instead of reading; bx, cx and dx then still
// hold the previous reading, which must not count as a new click.
void Go_Mouse(int16_t* ax, int16_t* bx, int16_t* cx, int16_t* dx);
void Mouse_On();
void Mouse_Off();
void Cursor_Mouse(int cursore);
void View_Mouse(int ViewX, int ViewY, int ViewX1, int ViewY1);

// The 32 mask words (screen mask, then cursor mask) of cursor shape n, 0 .. 14.
const uint16_t* Forma_Cursore(int n);

// Waits, showing the cursor at every pass, until a key is waiting or the left
// button is down inside one of the n rectangles, borders included: the index
// of that rectangle, or -1 for the key, which is left for the caller to read.
// One reading of the mouse serves a whole pass, so that a short click counts
// whichever rectangle it falls in; and only a reading this wait took itself
// counts (see Go_Mouse). A pass that finds nothing is followed by a pause of
// pausa_ms, for the screens that poll at their own pace; input ends it.
int Attendi_Clic(const Bottone* b, int n, unsigned pausa_ms = 0);
