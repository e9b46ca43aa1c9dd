/*
 * Draws the parts of the calendar screens; a new question repaints the bar first, so the old text
 * does not show through.
 */
#include "calendar/elenco.h"

#include <cstdio>

#include "platform/graphics.h"
#include "state/stato.h"
#include "ui/toolkit.h"

void riga_squadra(int i, int y, int colore)
{
    char riga[48];
    // Row 0 is shown as 1, and a name is cut at 20 characters.
    std::snprintf(riga, sizeof riga, "%d\xF8 %.20s", i + 1, squadre[i]);
    Scrivo_in_XY(40, y, DEFAULT_FONT, 1, 0, colore, riga);
}

void disegna_elenco(int y1, int n)
{
    Pannello(20, 140, 230, y1, 1);
    for (int i = 0; i < n; i++)
        riga_squadra(i, ELENCO_Y + ELENCO_PASSO * i, record[i].evidenza ? RED : BLACK);
}

void bottone_esc() { Button(ESC_X, ESC_Y, ESC_X1, ESC_Y1, "ESC"); }

void barra_domande() { Pannello(20, 440, 300, 470, 0); }

void domanda(const char* testo, int colore)
{
    barra_domande();
    Scrivo_in_XY(30, 455, DEFAULT_FONT, 1, 0, colore, testo);
}
