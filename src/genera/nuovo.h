// A new championship with its whole calendar, put into the program's tables
// as the set-up and the round entry would leave them.
#pragma once

#include "state/stato.h"

// `nomi` in list order; `evidenziata` the index of the highlighted team in
// it, or -1. The highlighted team takes row 0, as the set-up puts it, the
// others follow in list order; `ordine` gives the places in the tables by
// list index. The first leg by Berger's tables, the second mirrored by
// compila_ritorno. Returns ngiornate: the calendar is complete.
int nuovo_campionato(int n, const char nomi[][LUNG_NOME], int evidenziata, const int ordine[MAX_SQUADRE]);
