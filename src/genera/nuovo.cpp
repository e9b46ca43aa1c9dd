/*
 * Settles each team's table row first, because both legs of the calendar are then built from rows,
 * not list indexes; the second leg needs the first.
 */
#include "genera/nuovo.h"

#include <cstring>

#include "rules/berger.h"
#include "rules/forma.h"

int nuovo_campionato(int n, const char nomi[][LUNG_NOME], int evidenziata, const int ordine[MAX_SQUADRE])
{
    iniz();
    int riga_di[MAX_SQUADRE];
    int riga = evidenziata >= 0 ? 1 : 0;
    // With n = 4 and evidenziata = 2, riga_di becomes 1, 2, 0, 3.
    for (int i = 0; i < n; i++)
        riga_di[i] = i == evidenziata ? 0 : riga++;
    for (int i = 0; i < n; i++) {
        std::memcpy(squadre[riga_di[i]], nomi[i], LUNG_NOME);
        std::memcpy(record[riga_di[i]].nome, nomi[i], LUNG_NOME);
    }
    if (evidenziata >= 0) {
        std::memcpy(squ_vis, nomi[evidenziata], LUNG_NOME);
        record[0].evidenza = 1;
    }
    int posti[MAX_SQUADRE];
    for (int k = 0; k < n; k++)
        posti[k] = riga_di[ordine[k]];
    andata_berger(n, posti);
    compila_ritorno(n);
    return giornate_totali(n);
}
