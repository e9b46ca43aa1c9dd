// The orderings of the standings: by a criterion digit, by points alone, as
// the chart orders them, and as the last standings display left them.
#pragma once

#include "state/stato.h"

// Orderings with no digit of their own; no key has these codes, so a key
// typed at the criteria menu can never select them.
constexpr int ORDINE_GRAFICO = -1;
constexpr int ORDINE_SOLO_PUNTI = -2;

// Orders record[0 .. n-1] in place by a criterion digit (rules/criteri.h) or
// one of the two orderings above, then rewrites squadre from the records.
void ordina_record(int n, int criterio);
// The same ordering on any table of n records; squadre is not touched.
void ordina_tabella(RecordSquadra* v, int n, int criterio);
// Orders v[0 .. n-1] as the last standings display would order them now:
// by the criterion the user last chose (criterio_classifica), then as that
// display leaves them; by points alone when none was chosen.
void ordina_come_ultima_classifica(RecordSquadra* v, int n);
// The matchday the standings of n teams refer to: the played matchdays of
// the season, 0 to R.
int giornata_classifica(int n);
