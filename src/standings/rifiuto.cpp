#include "standings/rifiuto.h"

#include "rules/conteggio.h"
#include "state/stato.h"

const char* motivo_rifiuto(int nsquadre)
{
    if (nsquadre <= 0)
        return "Nessun dato in memoria !!!";
    // The first match of the season decides: without it no matchday counts.
    if (risultato_vuoto(risultati[0][0]))
        return "Nessun risultato inserito !!";
    return nullptr;
}
