#include <cstring>

#include "rules/conteggio.h"
#include "rules/forma.h"
#include "rules/ordina.h"
#include "state/stato.h"

namespace {

// -1 when a ranks below b, 0 level, 1 above; only "below" moves a record, so
// teams level on every key keep the order the records already had.
int confronta(const RecordSquadra& a, const RecordSquadra& b, int criterio)
{
    auto cmp = [](int x, int y) { return x < y ? -1 : x > y ? 1 : 0; };
    switch (criterio) {
    case '0':
    case '1':
    case ORDINE_GRAFICO: {
        int c = cmp(a.punti, b.punti);
        return c != 0 ? c : cmp(a.media_inglese, b.media_inglese);
    }
    case ORDINE_SOLO_PUNTI: return cmp(a.punti, b.punti);
    case '2': return cmp(a.gol_fatti, b.gol_fatti);
    case '3': return cmp(a.gol_subiti, b.gol_subiti);
    case '4': return cmp(a.vinte, b.vinte);
    case '5': return cmp(a.perse, b.perse);
    case '6': return cmp(a.pareggiate, b.pareggiate);
    case '7': return cmp(a.gol_fatti - a.gol_subiti, b.gol_fatti - b.gol_subiti);
    default: return 0;
    }
}

const char* const etichette_criteri[8] = {
    "PUNTI",         "PUNTI",         "GOAL FATTI",         "GOAL SUBITI",
    "PARTITE VINTE", "PARTITE PERSE", "PARTITE PAREGGIATE", "DIFFERENZA RETI",
};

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
    if (criterio_classifica >= '0' && criterio_classifica <= '7')
        ordina_tabella(v, n, criterio_classifica);
    ordina_tabella(v, n, ORDINE_SOLO_PUNTI);
}

const char* etichetta_criterio(int criterio)
{
    return criterio >= '0' && criterio <= '7' ? etichette_criteri[criterio - '0'] : nullptr;
}

int giornata_classifica(int n) { return giornate_giocate(giornate_totali(n)); }
