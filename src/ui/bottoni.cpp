/*
 * Draws two families of buttons, small and large, each with a raised and a pressed look. The box
 * is drawn first in screen coordinates, then the viewport narrows to the button so that the label
 * can be placed relative to it. The small buttons leave the viewport there, while the large ones
 * give back the whole screen.
 */
#include "ui/bottoni.h"

#include "platform/graphics.h"
#include "platform/timing.h"

namespace {

void prepara(int contorno)
{
    // Callers pass screen coordinates, so the viewport left by an earlier frame must be undone
    // first.
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    setcolor(contorno);
    setbkcolor(BLACK);
}

// The label in the middle of the current viewport, black shadow under white.
void etichetta(int larghezza, int altezza, const char* testo)
{
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // A button from 180 to 220 is 40 wide, which puts its label at 20. The shadow goes first, or
    // it would cover the white text.
    int cx = larghezza / 2, cy = altezza / 2;
    setcolor(BLACK);
    outtextxy(cx + 1, cy + 1, testo);
    setcolor(WHITE);
    outtextxy(cx, cy, testo);
}

}  // namespace

int Button(int x, int y, int x1, int y1, const char* Testo)
{
    prepara(BLACK);
    // The outline lies one pixel outside the rectangle: a button from 180 to 220 paints columns
    // 179 to 221.
    rectangle(x - 1, y - 1, x1 + 1, y1 + 1);
    bar(x, y, x1, y1);
    setcolor(WHITE);
    line(x, y1, x, y);
    line(x + 1, y1 - 1, x + 1, y + 1);
    line(x, y, x1, y);
    line(x + 1, y + 1, x1 - 1, y + 1);
    setcolor(DARKGRAY);
    line(x, y1, x1, y1);
    line(x + 1, y1 - 1, x1 - 1, y1 - 1);
    line(x1, y1, x1, y);
    line(x1 - 1, y1 - 1, x1 - 1, y + 1);
    setviewport(x, y, x1, y1, 1);
    etichetta(x1 - x, y1 - y, Testo);
    return 0;
}

int Button_Out(int x, int y, int x1, int y1, const char* Testo)
{
    prepara(BLACK);
    // The face moves by one pixel and the label's viewport by two, right and down, so the button
    // seems to sink.
    bar(x + 1, y + 1, x1 + 1, y1 + 1);
    rectangle(x, y, x1 + 1, y1 + 1);
    setviewport(x + 2, y + 2, x1 + 2, y1 + 2, 1);
    etichetta(x1 - x, y1 - y, Testo);
    // The pressed look must stay long enough to be seen before the action.
    delay(200);
    return 0;
}

int Button(const Bottone& b) { return Button(b.x, b.y, b.x1, b.y1, b.etichetta); }

int Button_Out(const Bottone& b) { return Button_Out(b.x, b.y, b.x1, b.y1, b.etichetta); }

namespace {

// The large buttons: a three-pixel bevel, light on the top and left in the
// raised look, the colours swapped in the pressed one, over a light grey face.
void bottone_grande(int sx, int su, int dx, int giu, int c, int luce, int ombra)
{
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    setcolor(c);
    rectangle(sx, su, dx, giu);
    setcolor(luce);
    for (int i = 1; i <= 3; i++) {
        // Each pass moves one pixel inwards and shortens the lines, so light and shadow meet along
        // the corner diagonals.
        line(sx + i, su + 1, sx + i, giu - i);
        line(sx + 1, su + i, dx - i, su + i);
    }
    setcolor(ombra);
    for (int i = 1; i <= 3; i++) {
        line(sx + i, giu - i, dx - 1, giu - i);
        line(dx - i, su + i, dx - i, giu - 1);
    }
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(sx + 4, su + 4, dx - 4, giu - 4);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

void etichetta_grande(int ox, int oy, int fx, int fy, const char* testo)
{
    setcolor(DARKGRAY);
    outtextxy(ox, oy, testo);
    setcolor(WHITE);
    outtextxy(fx, fy, testo);
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
}

}  // namespace

int Botton(int sx, int su, int dx, int giu, int c, const char* testo)
{
    bottone_grande(sx, su, dx, giu, c, WHITE, DARKGRAY);
    setviewport(sx + 4, su + 4, dx - 4, giu - 4, 1);
    // With sx 100 and dx 200 the shadow text is centred at 47 and the white text at 46, which is
    // screen column 150.
    etichetta_grande((dx - 4 - (sx + 4)) / 2 + 1, (giu - 4 - (su + 4)) / 2 + 2, (dx - 6 - (sx + 4)) / 2 + 1,
                     (giu - 6 - (su + 4)) / 2 + 2, testo);
    return 0;
}

int Push(int sx, int su, int dx, int giu, int c, const char* testo)
{
    bottone_grande(sx, su, dx, giu, c, DARKGRAY, WHITE);
    // With the same 100 and 200 the white text lands at 51 in a viewport starting at 102, so at
    // column 153: pressing moves it three pixels right and leaves its height unchanged.
    setviewport(sx + 2, su + 4, dx - 4, giu - 4, 1);
    etichetta_grande((dx - (sx - 4)) / 2, (giu - (su + 4)) / 2, (dx - 2 - (sx - 4)) / 2, (giu - 2 - (su + 4)) / 2,
                     testo);
    return 0;
}
