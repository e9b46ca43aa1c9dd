// A championship in memory for the results tests: n teams with real-looking
// names, a complete round-robin calendar and every result slot open.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"

namespace prova {

inline const char* const nomi_prova[MAX_SQUADRE] = {
    "Ancona", "Bari",   "Cagliari", "Como",    "Empoli", "Foggia",  "Genova", "Lecce",   "Livorno", "Messina",
    "Modena", "Napoli", "Padova",   "Palermo", "Parma",  "Perugia", "Pisa",   "Reggina", "Siena",   "Verona"};

// The circle method: one team stays, the others turn one place per round. With
// an odd n a phantom team joins and whoever meets it rests.
inline int prepara_campionato(int n)
{
    iniz();
    for (int k = 0; k < n; k++) {
        std::strcpy(squadre[k], nomi_prova[k]);
        std::strcpy(record[k].nome, nomi_prova[k]);
    }
    int pari = n % 2 ? n + 1 : n;
    int giro[MAX_SQUADRE + 1];
    for (int k = 0; k < pari; k++)
        giro[k] = k;
    int andata = giornate_totali(n) / 2;
    for (int g = 0; g < andata; g++) {
        int m = 0;
        for (int i = 0; i < pari / 2; i++) {
            int a = giro[i], b = giro[pari - 1 - i];
            if (a >= n || b >= n)
                continue;
            if (g % 2)
                std::swap(a, b);
            std::strcpy(matrice[g][m][0], squadre[a]);
            std::strcpy(matrice[g][m][1], squadre[b]);
            m++;
        }
        int ultimo = giro[pari - 1];
        for (int k = pari - 1; k > 1; k--)
            giro[k] = giro[k - 1];
        giro[1] = ultimo;
    }
    compila_ritorno(n);
    return giornate_totali(n);
}

}  // namespace prova

namespace prova {

// The records as the entries say they must be: every score entry of the
// calendar accounted once from zero. The accounting itself is tested on its own.
inline bool record_come_le_caselle(int n, int pv, std::string* differenza = nullptr)
{
    RecordSquadra attuali[RIGHE_SQUADRE];
    std::memcpy(attuali, record, sizeof record);
    for (int k = 0; k < RIGHE_SQUADRE; k++)
        for (int c = 0; c < CONTATORI_RECORD; c++)
            if (c != 8)  // evidenza is no result's business
                scrivi_contatore(record[k], c, 0);
    int r = giornate_totali(n);
    for (int g = 0; g < r; g++) {
        for (int m = 0; m < n / 2; m++) {
            if (!risultato_punteggio(risultati[g][m]))
                continue;
            int h, a;
            leggi_risultato(risultati[g][m], &h, &a);
            conta_risultato(trova_squadra(matrice[g][m][0], n), trova_squadra(matrice[g][m][1], n), h, a, pv);
        }
    }
    bool uguali = std::memcmp(attuali, record, sizeof record) == 0;
    if (!uguali && differenza) {
        for (int k = 0; k < n; k++)
            for (int c = 0; c < CONTATORI_RECORD; c++)
                if (leggi_contatore(attuali[k], c) != leggi_contatore(record[k], c))
                    *differenza += std::string(attuali[k].nome) + " counter " + std::to_string(c) + ": " +
                                   std::to_string(leggi_contatore(attuali[k], c)) + " instead of " +
                                   std::to_string(leggi_contatore(record[k], c)) + "\n";
    }
    std::memcpy(record, attuali, sizeof record);
    return uguali;
}

// The records as the entries say, or the test fails with what differs.
#define EXPECT_RECORD_COME_LE_CASELLE(n, pv)                              \
    do {                                                                  \
        std::string diff;                                                 \
        EXPECT_TRUE(prova::record_come_le_caselle(n, pv, &diff)) << diff; \
    } while (0)

}  // namespace prova
