/*
 * Works out how many rounds and matches a championship has, and reads or fills the global calendar
 * matrice accordingly. Team names, not row numbers, link the calendar to squadre.
 */
#include "rules/forma.h"

#include <cstring>

#include "state/stato.h"

// Four teams play 6 rounds; five play 10, since one rests each time.
int giornate_totali(int n) { return n % 2 ? 2 * n : 2 * n - 2; }

int incontri_per_giornata(int n) { return n / 2; }

bool giornata_definita(int g)
{
    if (g < 0 || g >= MAX_GIORNATE)
        return false;
    return matrice[g][0][0][0] != '\0';
}

int prima_giornata_libera(int n)
{
    int r = giornate_totali(n);
    int g = 0;
    while (g < r && giornata_definita(g))
        g++;
    return g;
}

namespace {

bool gioca(const char* nome, int g, int incontri)
{
    for (int m = 0; m < incontri; m++)
        if (std::strcmp(matrice[g][m][0], nome) == 0 || std::strcmp(matrice[g][m][1], nome) == 0)
            return true;
    return false;
}

}  // namespace

int squadra_a_riposo(int g, int nsquadre)
{
    if (nsquadre % 2 == 0 || g < 0 || g >= MAX_GIORNATE)
        return -1;
    // With five teams a round has two matches, so one name is missing from it.
    int incontri = incontri_per_giornata(nsquadre);
    for (int i = 0; i < nsquadre && i < RIGHE_SQUADRE; i++)
        if (!gioca(squadre[i], g, incontri))
            return i;
    return -1;
}

void compila_ritorno(int n)
{
    int h = giornate_totali(n) / 2;
    int m_max = incontri_per_giornata(n);
    for (int k = 0; k < h; k++) {
        for (int m = 0; m < m_max; m++) {
            // With four teams h is 3, so round 0 is mirrored into round 3. Names are copied, so
            // later changes to the first leg need another call.
            std::memcpy(matrice[h + k][m][0], matrice[k][m][1], LUNG_NOME);
            std::memcpy(matrice[h + k][m][1], matrice[k][m][0], LUNG_NOME);
        }
    }
}
