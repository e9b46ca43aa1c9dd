// The first leg of a calendar made by the program itself, by Berger's tables,
// and the draw that shuffles the teams before the tables are applied.
#pragma once

#include <cstdint>

#include "state/stato.h"

// Where a team stands in the tables: `ordine`[k] is the row of `squadre`
// that takes place k + 1. Rounds 0 to H - 1 of `matrice` receive the first
// leg as copies of the names, match by match, exactly as a click would copy
// them; the second leg is left to compila_ritorno.
void andata_berger(int n, const int ordine[MAX_SQUADRE]);

// The places in list order, or drawn with a seed: the same seed always gives
// the same order, on every machine and in every later version.
void ordine_elenco(int n, int ordine[MAX_SQUADRE]);
void ordine_sorteggiato(int n, uint64_t seme, int ordine[MAX_SQUADRE]);
