// The mouse through the driver's register interface.
#pragma once

#include <cstdint>

void Go_Mouse(int16_t* ax, int16_t* bx, int16_t* cx, int16_t* dx);
void Mouse_On();
void Mouse_Off();
void Cursor_Mouse(int cursore);
void View_Mouse(int ViewX, int ViewY, int ViewX1, int ViewY1);

// The 32 mask words (screen mask, then cursor mask) of cursor shape n, 0 .. 14.
const uint16_t* Forma_Cursore(int n);

// The application's registers read the mouse afresh (function 3) and tell
// whether the left button is down inside the rectangle, borders included.
bool Clic_In(int x, int y, int x1, int y1);
