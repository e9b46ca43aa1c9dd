// The three files of a championship, byte for byte: ".rsl" (counters and
// results, text with CR LF), ".cal" (highlighted team, team names, calendar)
// and ".rec" (the statistics records).
//
// Reading never touches the championship in memory: the three readers fill a
// copy, each checking its file against the limits of the tables, and only when
// all three have passed does adotta_campionato put the copy in place. A file
// that breaks the format is refused, so a bad or half-written file can never
// leave a half-loaded championship behind.
#pragma once

#include <cstdint>
#include <cstdio>

#include "state/stato.h"

// What a reader made of its file.
constexpr int LETTURA_OK = 0;
constexpr int LETTURA_NON_VALIDA = 1;

// The largest files the tables can produce.
constexpr long DIM_MAX_CAL = LUNG_NOME * (MAX_SQUADRE + 1) + 2L * LUNG_NOME * MAX_INCONTRI * MAX_GIORNATE;
constexpr long DIM_MAX_REC = static_cast<long>(DIM_RECORD) * MAX_SQUADRE;

// A championship as read from its files, before it replaces the one in memory.
struct CampionatoLetto {
    int16_t nsquadre;
    int16_t ngiornate;
    int16_t punti_vittoria;
    int giornate_lette;        // rounds of the ".cal" that the load takes
    int risultati_letti;       // result tokens read, round by round, M per round
    char squ_vis[LUNG_NOME];
    char squadre[MAX_SQUADRE][LUNG_NOME];
    char matrice[MAX_GIORNATE][MAX_INCONTRI][2][LUNG_NOME];
    char risultati[MAX_GIORNATE][MAX_INCONTRI][LUNG_RISULTATO];
    RecordSquadra record[MAX_SQUADRE];
};

// In this order: the ".cal" and ".rec" readers need the counters of the ".rsl".
// A file that could not be read at all shows as ferror on its stream.
int leggi_rsl(std::FILE* f, CampionatoLetto* c);
int leggi_cal(std::FILE* f, CampionatoLetto* c);
int leggi_rec(std::FILE* f, CampionatoLetto* c);

// Replaces the championship in memory with one that all three readers passed:
// the reset first, then exactly the bytes the files held, so that saving it
// again gives the same files. `file` is left empty, as the reset leaves it.
void adotta_campionato(const CampionatoLetto* c, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria);

// The championship in memory into its three files. 0, or -1 when a write failed.
int scrivi_rsl(std::FILE* f, int nsquadre, int ngiornate, int punti_vittoria);
int scrivi_cal(std::FILE* f, int nsquadre);
int scrivi_rec(std::FILE* f, int nsquadre);
