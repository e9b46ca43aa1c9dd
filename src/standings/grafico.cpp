#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "standings/classifica.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// Labels stay below the title lines at the top of the chart.
constexpr int CIMA_UTILE = 44;

// Pixels per point by the leader's points; from 131 on a point is a pixel.
int pixel_per_punto(int capolista)
{
    if (capolista < 19) return 9;
    if (capolista < 38) return 7;
    if (capolista < 57) return 5;
    if (capolista < 84) return 4;
    if (capolista < 113) return 3;
    if (capolista < 131) return 2;
    return 1;
}

// The label of a bar reaches 10 pixels per character above the bar's top.
int altezza_etichetta(const char* etichetta) { return 10 * static_cast<int>(std::strlen(etichetta)); }

struct Scala {
    int num, den;  // bar height = points * num / den
};

// The table's scale, made smaller only where a bar and its label would rise
// above the title: a strong leader or a long name must never push a label off
// the screen, and 150 points or more have no factor of their own.
Scala scala_grafico(int n, const char (*etichette)[48])
{
    Scala s{pixel_per_punto(record[0].punti), 1};
    int spazio = 459 - CIMA_UTILE;
    for (int i = 0; i < n; i++) {
        int p = record[i].punti;
        if (p <= 0)
            continue;
        int resta = spazio - altezza_etichetta(etichette[i]);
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
    char buf[64];
    Clear_Video(GREEN);
    std::snprintf(buf, sizeof buf, "Classifica alla %d\xF8 giornata ", giornata);
    Scrivo_in_XY(95, 25, DEFAULT_FONT, 2, 1, YELLOW, buf);
    std::snprintf(buf, sizeof buf, " Campionato: %s ", file);
    Scrivo_in_XY(15, 15, DEFAULT_FONT, 1, 0, WHITE, buf);

    char etichette[MAX_SQUADRE][48];
    for (int i = 0; i < n; i++)
        std::snprintf(etichette[i], sizeof etichette[i], "%.20s %d", record[i].nome, record[i].punti);

    int w = getmaxx() / 43;
    int base = getmaxy() - 20;
    int profondita = w / 4;
    Scala s = scala_grafico(n, etichette);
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
