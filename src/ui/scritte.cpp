/*
 * Draws text in relief by writing it twice, one pixel apart, with the face last so that it covers
 * the shadow. Scrivo_in_XY first sets the viewport to the whole screen and leaves it so; the
 * centred functions work in whatever viewport is current. Scrivo, Scrivo_Col and the Scritta
 * functions also keep the current font.
 */
#include "ui/scritte.h"

#include "platform/graphics.h"

namespace {

void con_stile(int px, int py, int stile, int colore, const char* testo)
{
    switch (stile) {
    case 0:
        setcolor(colore);
        outtextxy(px, py, testo);
        break;
    case 1:
        setcolor(BLACK);
        outtextxy(px + 1, py + 1, testo);
        setcolor(colore);
        outtextxy(px, py, testo);
        break;
    // The engraved look has fixed colours, so colore is ignored here.
    case 2:
        setcolor(WHITE);
        outtextxy(px + 1, py + 1, testo);
        setcolor(DARKGRAY);
        outtextxy(px, py, testo);
        break;
    // Any other style draws in the colour already set and ignores colore.
    default: outtextxy(px, py, testo); break;
    }
}

// Two copies centred on c: the shadow at (c, y), the face one pixel up and left.
void in_rilievo(int c, int y, int ombra, int faccia, const char* text)
{
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(ombra);
    outtextxy(c, y, text);
    setcolor(faccia);
    outtextxy(c - 1, y - 1, text);
}

int larghezza_viewport()
{
    viewporttype vp;
    getviewsettings(&vp);
    // One less than the number of pixel columns: a viewport from 0 to 639 gives 639.
    return vp.right - vp.left;
}

}  // namespace

void Scrivo_in_XY(int x, int y, int font, int dimens, int stile, int colore, const char* testo)
{
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    settextstyle(font, HORIZ_DIR, dimens);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    con_stile(x, y, stile, colore, testo);
}

void Scrivo_in_Y(int riga, int font, int dimens, int stile, int colore, const char* testo)
{
    int px = larghezza_viewport() / 2;
    settextstyle(font, HORIZ_DIR, dimens);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    con_stile(px, riga, stile, colore, testo);
}

void Scrivo(int riga, const char* text) { Scrivo_Col(riga, WHITE, text); }

// The face goes at (w - 1) / 2, not w / 2 - 1: for an odd width the two copies
// stand in the same column, one pixel apart vertically.
void Scrivo_Col(int riga, int col, const char* text)
{
    int w = larghezza_viewport();
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(DARKGRAY);
    outtextxy(w / 2, riga, text);
    setcolor(col);
    outtextxy((w - 1) / 2, riga - 1, text);
}

void Scritta_3D(int y, const char* text) { in_rilievo(getmaxx() / 2, y, DARKGRAY, WHITE, text); }

// The centre counts from the viewport's left edge: x 100 and x1 300 give 100, half the width.
void Scritta_3D_Giust(int x, int y, int x1, const char* text) { in_rilievo((x1 - x) / 2, y, DARKGRAY, WHITE, text); }

// Scritta_3D with the two colours swapped, which makes the text look sunk instead of raised.
void Scritta_Inc(int y, const char* text) { in_rilievo(getmaxx() / 2, y, WHITE, DARKGRAY, text); }
