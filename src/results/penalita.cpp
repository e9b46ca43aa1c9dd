/*
 * Lists the numbered teams, then takes penalty points off a chosen team's total, again and again
 * until the user answers n.
 */
#include <cstdio>

#include "platform/graphics.h"
#include "results/risultati.h"
#include "results/schermo_risultati.h"
#include "state/stato.h"
#include "ui/toolkit.h"

void penalita(int nsquadre)
{
    for (int k = 0; k < nsquadre; k++) {
        char riga[40];
        std::snprintf(riga, sizeof riga, "%d\xF8 %.*s", k + 1, LUNG_NOME - 1, squadre[k]);
        // One row every 13 pixels: team 1 at y 210, team 2 at 223.
        scrivi_semplice(465, 210 + 13 * k, BLACK, riga);
    }
    for (;;) {
        Pannello(30, 290, 260, 315, 0);
        int t = Input_Num("Quale squadra ? :", 0, 1, nsquadre, BLUE, 190, 300, 0);
        Pannello(30, 320, 260, 345, 0);
        int p = Input_Num("Quanti punti ? :", 0, 0, 20, BLUE, 190, 330, 0);
        // Only the total: the home and away points keep what was won on the field.
        record[t - 1].punti = static_cast<int16_t>(record[t - 1].punti - p);
        scrivi_semplice(65, 380, BLACK, "Ancora ? s/n ");
        int c = Leggi_Tasto();
        // Writing the same text in the background colour erases the question before the next
        // round.
        scrivi_semplice(65, 380, SFONDO_RISULTATI, "Ancora ? s/n ");
        if (c == 'n' || c == 'N')
            return;
    }
}
