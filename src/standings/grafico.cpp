#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "standings/classifica.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// Pixels per point by the leader's points; from 131 on a point is a pixel.
int pixel_per_punto(int capolista)
{
    if (capolista < 19)
        return 9;
    if (capolista < 38)
        return 7;
    if (capolista < 57)
        return 5;
    if (capolista < 84)
        return 4;
    if (capolista < 113)
        return 3;
    if (capolista < 131)
        return 2;
    return 1;
}

// The label of a bar reaches 10 pixels per character above the bar's top.
int altezza_etichetta(const char* etichetta) { return 10 * static_cast<int>(std::strlen(etichetta)); }

// Where a line of the 8 x 8 font at (x, y), size dimens, puts ink: the blanks
// at its ends draw nothing, and a shadow reaches one pixel further.
struct Striscia {
    int x0, x1, y1;  // ink from x0 to x1, down to y1
};

Striscia striscia(int x, int y, int dimens, bool ombra, const char* testo)
{
    int n = static_cast<int>(std::strlen(testo));
    int primo = 0, ultimo = n - 1;
    while (primo < n && testo[primo] == ' ')
        primo++;
    while (ultimo >= primo && testo[ultimo] == ' ')
        ultimo--;
    int c = 8 * dimens, o = ombra ? 1 : 0;
    if (primo > ultimo)
        return {0, -1, -1};  // nothing to keep clear of
    return {x + c * primo, x + c * (ultimo + 1) - 1 + o, y + c - 1 + o};
}

struct Scala {
    int num, den;  // bar height = points * num / den
};

// The table's scale, made smaller only when a label would really leave the
// screen or cross one of the two title lines where it stands: a label only
// has to stay below the lines above its own x. Labels are 8 pixels wide with
// their left edge at lx[i]. For 150 points or more the table has no factor;
// a point a pixel, fitted the same way, keeps the tallest bar on the screen.
Scala scala_grafico(int n, const char (*etichette)[48], const int* lx, const Striscia* righe, int nrighe, int base)
{
    Scala s{pixel_per_punto(record[0].punti), 1};
    for (int i = 0; i < n; i++) {
        int p = record[i].punti;
        if (p <= 0)
            continue;
        int cima = 0;
        for (int k = 0; k < nrighe; k++)
            if (lx[i] <= righe[k].x1 && lx[i] + 7 >= righe[k].x0 && righe[k].y1 + 1 > cima)
                cima = righe[k].y1 + 1;
        int resta = base - cima - altezza_etichetta(etichette[i]);
        if (resta < 0)
            resta = 0;
        // p * num / den > resta  <=>  the bar needs more than it has
        if (p * s.num > resta * s.den)
            s = {resta, p};
    }
    return s;
}

}  // namespace

void grafico(int n, int giornata)
{
    if (n > MAX_SQUADRE)
        n = MAX_SQUADRE;
    char titolo[64], campionato[64];
    Clear_Video(GREEN);
    std::snprintf(titolo, sizeof titolo, "Classifica alla %d\xF8 giornata ", giornata);
    Scrivo_in_XY(95, 25, DEFAULT_FONT, 2, 1, YELLOW, titolo);
    std::snprintf(campionato, sizeof campionato, " Campionato: %s ", file);
    Scrivo_in_XY(15, 15, DEFAULT_FONT, 1, 0, WHITE, campionato);
    const Striscia righe[2] = {striscia(95, 25, 2, true, titolo), striscia(15, 15, 1, false, campionato)};

    char etichette[MAX_SQUADRE][48];
    for (int i = 0; i < n; i++)
        std::snprintf(etichette[i], sizeof etichette[i], "%.20s %d", record[i].nome, record[i].punti);

    int w = getmaxx() / 43;
    int base = getmaxy() - 20;
    int profondita = w / 4;
    // Each label stands 15 pixels left of where the next bar starts.
    int lx[MAX_SQUADRE];
    for (int i = 0; i < n; i++)
        lx[i] = w + 2 * w * (i + 1) - 15;
    Scala s = scala_grafico(n, etichette, lx, righe, 2, base);
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    int x = w;
    for (int i = 0; i < n; i++) {
        int colore = record[i].evidenza ? RED : BLUE;
        setcolor(colore);
        setfillstyle(SOLID_FILL, colore);
        // Points taken away below zero show as an empty bar on the base line,
        // never as a bar hanging under it.
        int p = record[i].punti > 0 ? record[i].punti : 0;
        int cima = base - p * s.num / s.den;
        bar3d(x, cima, x + w, base, profondita, 1);
        x += 2 * w;
        outtextxy(x - 15, cima - altezza_etichetta(etichette[i]), etichette[i]);
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    Leggi_Tasto();
}
