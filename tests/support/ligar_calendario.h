// ligar-calendario as the tests run it, and the championship it wrote as the
// program's own loader reads it back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "files/file_campionato.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/comando_esterno.h"

namespace prova {

inline EsitoComando ligar_calendario(const std::vector<std::string>& argomenti, const std::string& ingresso = "",
                                     long limite_file = -1)
{
    return esegui_comando(LIGAR_CALENDARIO, argomenti, ingresso, limite_file);
}

// One name a line, each line ended.
inline std::string elenco(const std::vector<std::string>& nomi)
{
    std::string s;
    for (const std::string& n : nomi)
        s += n + "\n";
    return s;
}

using Partita = std::pair<int, int>;  // rows of `squadre`, home first
using Turno = std::vector<Partita>;

// The championship `base` of the current folder through the program's loader;
// its calendar as rows of `squadre`, found by name as the program finds them.
struct Caricato {
    int esito;
    int16_t nsquadre, ngiornate, punti_vittoria;
    std::vector<Turno> giornate;
};

inline int riga_di(const char* nome, int n)
{
    for (int i = 0; i < n; i++)
        if (std::strcmp(squadre[i], nome) == 0)
            return i;
    return -1;
}

inline Caricato carica(const std::string& base)
{
    Caricato c{};
    char nome[LUNG_NOME_FILE];
    c.esito = carica_campionato(base.c_str(), &c.nsquadre, &c.ngiornate, &c.punti_vittoria, file, nome);
    if (c.esito != CAMPIONATO_OK)
        return c;
    int n = c.nsquadre;
    for (int g = 0; g < giornate_totali(n); g++) {
        Turno t;
        for (int m = 0; giornata_definita(g) && m < incontri_per_giornata(n); m++)
            t.push_back({riga_di(matrice[g][m][0], n), riga_di(matrice[g][m][1], n)});
        c.giornate.push_back(t);
    }
    return c;
}

}  // namespace prova
