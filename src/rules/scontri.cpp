/*
 * Finds where two teams meet in the calendar, and sums up a team's results by which side won.
 */
#include "rules/scontri.h"

#include <cstring>

#include "rules/forma.h"

namespace {

bool stesso_nome(const char* a, const char* b) { return std::strncmp(a, b, LUNG_NOME) == 0; }

}  // namespace

bool trova_scontro(const char* casa, const char* ospite, int nsquadre, int ngiornate, int* g, int* m)
{
    int ultima = giornate_totali(nsquadre) - 1;
    if (ngiornate < ultima)
        ultima = ngiornate;
    if (ultima >= MAX_GIORNATE)
        ultima = MAX_GIORNATE - 1;
    int incontri = incontri_per_giornata(nsquadre);
    for (int i = 0; i <= ultima; i++) {
        if (!giornata_definita(i))
            continue;
        for (int k = 0; k < incontri && k < MAX_INCONTRI; k++) {
            // Home and away are matched in order, so the return match is a different one. When
            // nothing matches, g and m are left untouched.
            if (stesso_nome(matrice[i][k][0], casa) && stesso_nome(matrice[i][k][1], ospite)) {
                *g = i;
                *m = k;
                return true;
            }
        }
    }
    return false;
}

Segni segni_squadra(const RecordSquadra& r)
{
    // Home wins, draws, away wins: a team's defeat away is a win for the home side, so it goes in
    // the first figure.
    return {r.vinte_casa + r.perse_fuori, r.pareggiate, r.vinte_fuori + r.perse_casa};
}
