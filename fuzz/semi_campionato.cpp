// The seed corpus of carica_fuzz: championships of several shapes as the
// program saves them, and any saved championships named on the command line.
//   semi_campionato DIR [BASE ...]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "calendar/forma.h"
#include "contenitore.h"
#include "files/formato.h"
#include "results/conteggio.h"
#include "state/stato.h"

namespace {

std::string leggi_file(const std::string& nome)
{
    std::ifstream in(nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void scrivi_seme(const std::string& cartella, const std::string& nome, const Tre& t)
{
    std::ofstream out(cartella + "/" + nome, std::ios::binary);
    out << unisci(t);
}

// n teams, `definite` rounds entered, `giocate` of them with results, and the
// markers that real championships carry.
Tre campionato(int n, int definite, int giocate, int ngiornate, int pv)
{
    azzera_memoria_programma();
    iniz();
    for (int i = 0; i < n; i++) {
        std::snprintf(squadre[i], LUNG_NOME, "Squadra %d", i + 1);
        std::strcpy(record[i].nome, squadre[i]);
    }
    if (n > 1) {
        std::strcpy(squ_vis, squadre[0]);
        record[0].evidenza = 1;
    }
    int m_max = incontri_per_giornata(n);
    for (int g = 0; g < definite; g++) {
        for (int m = 0; m < m_max; m++) {
            std::strcpy(matrice[g][m][0], squadre[(g + m) % n]);
            std::strcpy(matrice[g][m][1], squadre[(g + n - 1 - m) % n]);
        }
    }
    const char* marche[3] = {MARCA_NV, MARCA_ANT, MARCA_POS};
    for (int g = 0; g < giocate; g++) {
        for (int m = 0; m < m_max; m++) {
            if ((g + m) % 5 == 4) {
                std::strcpy(risultati[g][m], marche[(g + m) % 3]);
                continue;
            }
            scrivi_risultato(risultati[g][m], (g * 7 + m) % 5, (g + 3 * m) % 4);
        }
    }
    // The records the results count to, and a penalty: what the loader takes.
    for (int g = 0; g < giocate; g++)
        for (int m = 0; m < m_max; m++)
            if (risultato_punteggio(risultati[g][m])) {
                int h, a;
                leggi_risultato(risultati[g][m], &h, &a);
                conta_risultato(trova_squadra(matrice[g][m][0], n), trova_squadra(matrice[g][m][1], n), h, a, pv);
            }
    record[n - 1].punti = static_cast<int16_t>(record[n - 1].punti - 3);
    return in_file(n, ngiornate, pv);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "semi_campionato DIR [BASE ...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Forma {
        int n, definite, giocate, ngiornate, pv;
    };
    const Forma forme[] = {{1, 0, 0, 0, 3},  {2, 1, 1, 0, 2},    {4, 3, 2, 2, 3},   {4, 6, 6, 6, 3},
                           {5, 4, 3, 3, 3},  {5, 10, 10, 9, 15}, {7, 7, 2, 6, 3},   {12, 11, 11, 10, 3},
                           {19, 38, 20, 38, 3}, {20, 38, 38, 38, 2}, {20, 5, 4, 4, 3}};
    int k = 0;
    for (const Forma& f : forme)
        scrivi_seme(dir, "forma" + std::to_string(k++), campionato(f.n, f.definite, f.giocate, f.ngiornate, f.pv));
    for (int i = 2; i < argc; i++) {
        const std::string base = argv[i];
        scrivi_seme(dir, "file" + std::to_string(i - 2),
                    {leggi_file(base + ".rsl"), leggi_file(base + ".cal"), leggi_file(base + ".rec")});
    }
    return 0;
}
