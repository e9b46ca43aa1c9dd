/*
 * Drives the mouse through the driver's four registers, with separate blocks for set-up and for
 * polling. Cursor_Mouse and View_Mouse reset the driver, set it up through the private block and
 * leave the cursor shown. Attendi_Clic polls through the application's ax, bx, cx and dx, where ax
 * carries the next function from one call to the next.
 */
#include "ui/mouse.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/timing.h"
#include "state/stato.h"
#include "ui/bottoni.h"

namespace {

// The toolkit's own register block, so that its set-up calls never disturb
// the application's registers.
struct Registri {
    int16_t ax, bx, cx, dx;
};
Registri privati{};

void chiama(int funzione, int bx = 0, int cx = 0, int dx = 0, const uint16_t* forma = nullptr)
{
    privati = {static_cast<int16_t>(funzione), static_cast<int16_t>(bx), static_cast<int16_t>(cx),
               static_cast<int16_t>(dx)};
    plat::mouse_driver(privati.ax, privati.bx, privati.cx, privati.dx, forma);
}

void verifica_driver(const char* messaggio)
{
    // The reset leaves 0 in ax when no driver answers. Callers set the limits and the position
    // only after it.
    chiama(plat::MOUSE_RESET);
    if (privati.ax == 0) {
        closegraph();
        console_printf("%s\n", messaggio);
        program_exit(1);
    }
}

}  // namespace

void Go_Mouse(int16_t* ax_, int16_t* bx_, int16_t* cx_, int16_t* dx_) { plat::mouse_driver(*ax_, *bx_, *cx_, *dx_); }

void Mouse_On()
{
    Registri r{plat::MOUSE_SHOW, 0, 0, 0};
    plat::mouse_driver(r.ax, r.bx, r.cx, r.dx);
}

void Mouse_Off()
{
    Registri r{plat::MOUSE_HIDE, 0, 0, 0};
    plat::mouse_driver(r.ax, r.bx, r.cx, r.dx);
}

void Cursor_Mouse(int cursore)
{
    const uint16_t* forma = Forma_Cursore(cursore);
    verifica_driver("Driver del mouse non presente.");
    chiama(plat::MOUSE_SHAPE, 0, 0, 0, forma);
    chiama(plat::MOUSE_LIMIT_X, 0, 0, 638);
    chiama(plat::MOUSE_LIMIT_Y, 0, 0, 478);
    chiama(plat::MOUSE_MOVE, 0, getmaxx() / 2, getmaxy() / 2);
    chiama(plat::MOUSE_SHOW);
    privati.ax = plat::MOUSE_READ;
}

void View_Mouse(int ViewX, int ViewY, int ViewX1, int ViewY1)
{
    verifica_driver("Mouse Driver non trovato");
    chiama(plat::MOUSE_LIMIT_X, 0, ViewX, ViewX1);
    chiama(plat::MOUSE_LIMIT_Y, 0, ViewY, ViewY1);
    chiama(plat::MOUSE_MOVE, 0, ViewX + (ViewX1 - ViewX) / 2, ViewY + (ViewY1 - ViewY) / 2);
    chiama(plat::MOUSE_SHOW);
}

int Attendi_Clic(const Bottone* b, int n, unsigned pausa_ms)
{
    while (!kbhit()) {
        Mouse_On();
        // Noted before the call, because Go_Mouse writes the registers back and ax then no longer
        // tells which function ran.
        bool lettura = ax == plat::MOUSE_READ;
        Go_Mouse(&ax, &bx, &cx, &dx);
        ax = plat::MOUSE_READ;
        // Bit 0 of bx is the left button. Where rectangles overlap, the lowest index wins.
        for (int i = 0; lettura && (bx & 1) && i < n; i++)
            if (cx >= b[i].x && cx <= b[i].x1 && dx >= b[i].y && dx <= b[i].y1)
                return i;
        if (pausa_ms)
            delay_until_input(pausa_ms);
    }
    return -1;
}
