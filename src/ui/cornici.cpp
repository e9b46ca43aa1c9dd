/*
 * Starts graphics mode and draws the backgrounds, panels and frames that screens write on. A
 * drawing function first sets the viewport it needs for its own coordinates, so it can follow any
 * other. The zoomed pieces grow from their middle in thick rectangles and then add thin light and
 * dark edges. Avviso_Zoom builds on them: it saves the pixels, lets Zoom_Cornice set the inner
 * viewport for the message, and puts the pixels back after a key.
 */
#include "ui/cornici.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/timing.h"
#include "ui/input.h"
#include "ui/scritte.h"

namespace {

// The double bevel of Cornice and Zoom_Cornice, with T and B the top and
// bottom edges; the two differ only in where their shadow lines start.
void bordi_cornice(int x, int x1, int t, int b, bool zoom)
{
    // Coordinates count from the viewport set by the caller, which starts at (0, 0) for Cornice
    // and at (1, 1) for Zoom_Cornice.
    setcolor(WHITE);
    line(x, b, x, t);
    line(x + 1, b - 1, x + 1, t + 1);
    line(x, t, x1, t);
    line(x + 1, t + 1, x1 - 1, t + 1);
    line(x + 3, b - 3, x1 - 3, b - 3);
    line(x + 2, b - 2, x1 - 2, b - 2);
    line(x1 - 3, b - 3, x1 - 3, t + 5);
    line(x1 - 2, b - 2, x1 - 2, t + 4);
    setcolor(DARKGRAY);
    line(x + 5, b - 5, x + 5, t + 5);
    line(x + 5, t + 5, x1 - 5, t + 5);
    line(zoom ? x : x + 1, b + 2, x1, b + 2);
    line(x1 + 2, b + 2, x1 + 2, zoom ? t - 1 : t);
}

}  // namespace

int Avvio_Grafica()
{
    // The driver and the fonts are part of the program; one refused means a
    // damaged program, which leaves quietly.
    if (registerdriver(VGA) < 0 || registerfont(TRIPLEX_FONT) < 0 || registerfont(SMALL_FONT) < 0 ||
        registerfont(SANS_SERIF_FONT) < 0)
        program_exit(0);
    int driver = VGA, modo = VGAHI;
    initgraph(&driver, &modo, "");
    // graphresult clears the error as it reports it, so the code is kept for the message and not
    // asked for twice.
    int errore = graphresult();
    if (errore != grOk) {
        console_printf("Errore grafico: %s\n", grapherrormsg(errore));
        console_write("Premere un tasto per terminare...");
        getch();
        program_exit(1);
    }
    return 0;
}

int Init_Graph()
{
    // DETECT leaves the choice of driver and mode to initgraph, where Avvio_Grafica names VGA at
    // 640 by 480.
    int driver = DETECT, modo = 0;
    initgraph(&driver, &modo, "");
    int errore = graphresult();
    if (errore != grOk) {
        console_printf("Errore Grafico N: %s\n", grapherrormsg(errore));
        console_write("Premi un tasto per terminare...");
        getch();
        program_exit(1);
    }
    return 0;
}

int Clear_Video(int Colore)
{
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(Colore);
    int sinistra = 0, destra = getmaxx();
    // The vertical edges are kept as doubles because they move 1.5 pixels a pass: the top goes 0,
    // 1, 3, 4 once truncated.
    double alto = 0.0, basso = getmaxy();
    // On a 640 by 480 screen the sides meet at pass 160, with left at 320 and right at 319. Later
    // passes cross over and repaint the area already filled. The thick line covers the gaps left
    // by steps of two pixels.
    for (int i = 0; i < 223; i++) {
        rectangle(sinistra, static_cast<int>(alto), destra, static_cast<int>(basso));
        plat::animation_step();
        alto += 1.5;
        basso -= 1.5;
        sinistra += 2;
        destra -= 2;
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    return 0;
}

void Griglia(int colore)
{
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    setcolor(colore);
    for (int x = 10; x <= getmaxx() / 10 * 10; x += 10)
        line(x, 0, x, getmaxy());
    for (int y = 10; y <= getmaxy() / 10 * 10; y += 10)
        line(0, y, getmaxx(), y);
}

int Pannello(int x, int y, int x1, int y1, int tipo)
{
    // The drawing is offset by one pixel, but the final setviewport counts from the screen corner:
    // with x = 100 the left edge is on column 101 and the inside starts at 102.
    setviewport(1, 1, getmaxx(), getmaxy(), 1);
    setlinestyle(SOLID_LINE, 0, 2);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(x, y, x1, y1);
    // Dark top and left edges make the panel look sunken; any tipo other than 0 makes it look
    // raised.
    if (tipo == 0) {
        setcolor(DARKGRAY);
        line(x, y1, x, y);
        line(x, y, x1, y);
        setcolor(WHITE);
        line(x, y1, x1, y1);
        line(x1, y1, x1, y);
    } else {
        setcolor(WHITE);
        line(x, y1 - 1, x, y);
        line(x, y, x1 - 1, y);
        setcolor(DARKGRAY);
        line(x + 1, y1, x1, y1);
        line(x1, y1, x1, y + 1);
    }
    setviewport(x + 2, y + 2, x1 - 2, y1 - 2, 0);
    return 0;
}

int Cornice(int x, int y, int x1, int y1)
{
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    setlinestyle(SOLID_LINE, 0, 2);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(x, y + 1, x1, y1);
    setcolor(LIGHTGRAY);
    rectangle(x, y, x1 + 1, y1 + 1);
    bordi_cornice(x, x1, y, y1, false);
    setviewport(x + 10, y + 10, x1 - 6, y1 - 6, 1);
    return 0;
}

int Zoom_Cornice(int x, int y, int x1, int y1, int ColoreInter)
{
    // From y 10 to y1 350, h is 170 and both edges start at 180, reaching 10 and 350 after 170
    // passes. With y1 351 they stop at the same place, one pixel short, which is why the borders
    // and viewport use alto and basso and not y and y1.
    int h = (y1 - y) / 2;
    int alto = y + h, basso = y + h;
    setviewport(1, 1, getmaxx(), getmaxy(), 1);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(ColoreInter);
    for (int i = 0; i < h; i++) {
        if (alto >= y) {
            alto--;
            basso++;
        }
        rectangle(x, alto + 1, x1, basso);
        plat::animation_step();
    }
    // Without this the bevel lines would be drawn thick and run into one another.
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    bordi_cornice(x, x1, alto, basso, true);
    setviewport(x + 10, alto + 10, x1 - 6, basso - 6, 1);
    return 0;
}

int Zoom_Pann_Corn(int x, int y, int x1, int y1)
{
    setviewport(1, 1, getmaxx(), getmaxy(), 0);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(LIGHTGRAY);
    // On a 640 by 480 screen this keeps the outermost dark line, at x1 + 1 in a viewport starting
    // at 1, on column 638.
    if (x1 - x >= getmaxx())
        x1 = 636;
    if (y1 - y >= getmaxy())
        y1 = 476;
    // The frame opens along its longer side, and a square opens vertically. From x 0 to x1 400, k
    // is 200 and 198 passes end at 2 and 398; the thick line covers one more column and the edge
    // lines drawn later fill the last.
    if (x1 - x > y1 - y) {
        int k = (x1 - x) / 2;
        int sinistra = x + k, destra = x + k;
        for (int i = 0; i < k - 2; i++) {
            sinistra--;
            destra++;
            rectangle(sinistra, y + 1, destra, y1);
            plat::animation_step();
        }
    } else {
        int k = (y1 - y) / 2;
        int alto = y + k, basso = y + k;
        for (int i = 0; i < k - 2; i++) {
            alto--;
            basso++;
            rectangle(x, alto, x1, basso);
            plat::animation_step();
        }
    }
    setcolor(LIGHTGRAY);
    setbkcolor(BLACK);
    setlinestyle(SOLID_LINE, 0, 2);
    setcolor(WHITE);
    line(x, y, x1, y);
    line(x, y, x, y1);
    line(x + 6, y1 - 6, x1 - 6, y1 - 6);
    line(x1 - 6, y1 - 6, x1 - 6, y + 6);
    setcolor(DARKGRAY);
    line(x + 6, y + 6, x1 - 6, y + 6);
    line(x + 6, y + 6, x + 6, y1 - 6);
    line(x, y1, x1, y1);
    line(x1, y1, x1, y);
    line(x1 + 1, y1 + 1, x1 + 1, y + 1);
    line(x, y1 + 1, x1, y1 + 1);
    setviewport(x + 10, y + 10, x1 - 10, y1 - 8, 0);
    return 0;
}

int Zoom_Pannello(int x, int y, int x1, int y1, int tipo)
{
    int h = (y1 - y) / 2;
    int alto = y + h, basso = y + h;
    setviewport(1, 1, getmaxx(), getmaxy(), 1);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(LIGHTGRAY);
    // One pass fewer than h leaves alto at y + 1, so the top edge drawn at alto - 1 falls on y.
    for (int i = 1; i <= h - 1; i++) {
        if (alto >= y) {
            alto--;
            basso++;
            rectangle(x, alto, x1, basso);
            plat::animation_step();
        }
    }
    setcolor(LIGHTGRAY);
    setbkcolor(BLACK);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(tipo ? WHITE : DARKGRAY);
    line(x, alto - 1, x1, alto - 1);
    line(x, alto, x, basso);
    setcolor(tipo ? DARKGRAY : WHITE);
    line(x, basso, x1, basso);
    line(x1, basso, x1, alto);
    // Unlike in Pannello, this viewport is not inset: with x = 100 it starts at column 99, while
    // the panel's left edge is drawn on 101.
    setviewport(x - 1, alto - 1, x1 + 1, basso + 1, 0);
    return 0;
}

void Avviso_Zoom(int x, int y, int x1, int y1, int ColoreInter, int riga, const char* messaggio)
{
    // What the frame draws: its thick edge and its shadow reach past the
    // rectangle by a few pixels, and Zoom_Cornice draws one pixel in.
    static uint8_t sotto[4 + SCREEN_W * SCREEN_H];
    // The shadow at x1 + 2 in a viewport starting at 1 is on screen column x1 + 3, so saving up to
    // x1 + 4 includes it. The limits keep the saved area on the screen and within sotto.
    int sx = x > 1 ? x - 1 : 0, sy = y > 1 ? y - 1 : 0;
    int sx1 = x1 + 4 < getmaxx() ? x1 + 4 : getmaxx(), sy1 = y1 + 4 < getmaxy() ? y1 + 4 : getmaxy();
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    getimage(sx, sy, sx1, sy1, sotto);
    Zoom_Cornice(x, y, x1, y1, ColoreInter);
    Scrivo(riga, messaggio);
    Leggi_Tasto();
    // Zoom_Cornice has left the viewport inside the frame; without this reset the saved image
    // would be put back shifted.
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    putimage(sx, sy, sotto, COPY_PUT);
}

void Riempi(int x, int y, int x1, int y1, int colore)
{
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    setfillstyle(SOLID_FILL, colore);
    bar(x, y, x1, y1);
}
