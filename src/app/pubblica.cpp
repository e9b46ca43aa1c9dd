/*
 * Hands the championship in memory to the registered publisher and shows its two lines in a frame
 * until a key is pressed. It can come in the middle of other drawing, so it saves the graphics
 * settings and the pixels under the frame first and puts both back at the end. With no publisher
 * registered it does nothing.
 */
#include "app/pubblica.h"

#include "app/recupero.h"
#include "platform/graphics.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

Pubblicatore pubblicatore;

// The frame, and what its thick edge and its shadow reach besides.
constexpr int X = 100, Y = 196, X1 = 540, Y1 = 262;
uint8_t sotto[4 + SCREEN_W * SCREEN_H];

}  // namespace

void registra_pubblicatore(Pubblicatore p) { pubblicatore = p; }

void pubblica_in_memoria()
{
    if (!pubblicatore)
        return;
    int n = 0, g = 0, pv = 0;
    if (!contatori_in_memoria(&n, &g, &pv))
        n = 0;
    char riga1[64] = "", riga2[64] = "";
    bool fatto = pubblicatore(file, n, g, pv, riga1, riga2, sizeof riga1);

    // Whatever the program was drawing goes on as it was left.
    viewporttype vista;
    textsettingstype testo;
    fillsettingstype riempimento;
    linesettingstype linea;
    getviewsettings(&vista);
    gettextsettings(&testo);
    getfillsettings(&riempimento);
    getlinesettings(&linea);
    int colore = getcolor();

    // The frame's coordinates are absolute, so the viewport must be the whole screen here and
    // again before putimage, or the saved pixels would land elsewhere.
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    getimage(X - 1, Y - 1, X1 + 4, Y1 + 4, sotto);
    Zoom_Cornice(X, Y, X1, Y1, fatto ? GREEN : RED);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    Scrivo(16, riga1);
    Scrivo(36, riga2);
    Leggi_Tasto();
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    putimage(X - 1, Y - 1, sotto, COPY_PUT);

    setviewport(vista.left, vista.top, vista.right, vista.bottom, vista.clip);
    settextstyle(testo.font, testo.direction, testo.charsize);
    settextjustify(testo.horiz, testo.vert);
    setfillstyle(riempimento.pattern, riempimento.color);
    setlinestyle(linea.linestyle, linea.upattern, linea.thickness);
    setcolor(colore);
}
