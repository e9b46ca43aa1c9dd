#include "standings/rifiuto.h"

#include "results/conteggio.h"
#include "state/stato.h"
#include "ui/toolkit.h"

int rifiuta_comando(const char* messaggio, int x, int y, int x1, int y1, const char* bottone)
{
    Scrivo_in_XY(373, 180, 1, 1, 0, 2, messaggio);
    Leggi_Tasto();
    Riempi(370, 130, 625, 240, 6);
    Button(x, y, x1, y1, bottone);
    return 0;
}

const char* motivo_rifiuto(int nsquadre)
{
    if (nsquadre <= 0)
        return "Nessun dato in memoria !!!";
    // The first match of the season decides: without it no matchday counts.
    if (risultato_vuoto(risultati[0][0]))
        return "Nessun risultato inserito !!";
    return nullptr;
}
