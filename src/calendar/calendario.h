// A new championship: teams typed or taken from an archive, points per win,
// the highlighted team, the review, and the calendar entry from round 1.
#pragma once

#include <cstdint>

void calendario(int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria);
void mostra(int n, int punti, const char* evidenziata);
