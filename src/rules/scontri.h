// What "Dati Statistici" reads from the calendar and the records, without a
// screen: the direct matches of two teams and a team's pools signs.
#pragma once

#include "state/stato.h"

// The first match of casa at home to ospite in the defined rounds 0 to
// ngiornate (never beyond round R - 1), in round and match order, found
// whatever its result: true with its round and match.
bool trova_scontro(const char* casa, const char* ospite, int nsquadre, int ngiornate, int* g, int* m);

// The counts of a team's results by pools sign: 1 the home side won, X a
// draw, 2 the away side won.
struct Segni {
    int uno, x, due;
};
Segni segni_squadra(const RecordSquadra& r);
