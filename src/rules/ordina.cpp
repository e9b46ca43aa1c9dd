#include <cstring>

#include "rules/conteggio.h"
#include "rules/criteri.h"
#include "rules/forma.h"
#include "rules/ordina.h"
#include "state/stato.h"

namespace {

// -1 when a ranks below b, 0 level, 1 above; only "below" moves a record, so
// teams level on every key keep the order the records already had.
int confronta(const RecordSquadra& a, const RecordSquadra& b, int criterio)
{
    if (criterio == ORDINE_SOLO_PUNTI)
        return a.punti < b.punti ? -1 : a.punti > b.punti ? 1 : 0;
    // The chart orders the teams as the complete standings do.
    const Criterio* c = criterio_di(criterio == ORDINE_GRAFICO ? '1' : criterio);
    return c ? c->confronta(a, b) : 0;
}

// strcpy of a name, but never past the 21-byte field even when a record
// lost its terminator.
void copia_nome(char* dest, const char* src)
{
    int k = 0;
    while (k < LUNG_NOME - 1 && src[k] != '\0') {
        dest[k] = src[k];
        k++;
    }
    dest[k] = '\0';
}

}  // namespace

void ordina_tabella(RecordSquadra* v, int n, int criterio)
{
    if (n > RIGHE_SQUADRE)
        n = RIGHE_SQUADRE;
    for (int j = 1; j < n; j++) {
        for (int i = n - 1; i >= j; i--) {
            if (confronta(v[i - 1], v[i], criterio) < 0) {
                RecordSquadra t = v[i - 1];
                v[i - 1] = v[i];
                v[i] = t;
            }
        }
    }
}

void ordina_record(int n, int criterio)
{
    if (n > RIGHE_SQUADRE)
        n = RIGHE_SQUADRE;
    ordina_tabella(record, n, criterio);
    for (int i = 0; i < n; i++)
        copia_nome(squadre[i], record[i].nome);
}

void ordina_come_ultima_classifica(RecordSquadra* v, int n)
{
    // A numeric table leaves its own order under the points-only one, the
    // chart its own; done again on unchanged records either gives the same
    // order, so a sheet printed twice reads the same.
    if (criterio_classifica == ORDINE_GRAFICO) {
        ordina_tabella(v, n, ORDINE_GRAFICO);
        return;
    }
    if (criterio_di(criterio_classifica))
        ordina_tabella(v, n, criterio_classifica);
    ordina_tabella(v, n, ORDINE_SOLO_PUNTI);
}

int giornata_classifica(int n) { return giornate_giocate(giornate_totali(n)); }
