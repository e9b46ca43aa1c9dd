// A new championship: teams typed or taken from an archive, points per win,
// the highlighted team, the review, and the calendar entry from round 1.
#pragma once

#include <cstdint>

void calendario(int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria);
void mostra(int n, int punti, const char* evidenziata);

// A new run of the program has no set-up under way.
void azzera_calendario();

// Whether the championship in memory may be saved in the middle of this
// dialogue (the program made to end while it runs): not while the teams of a
// new championship are being set up; a round half picked is dropped first.
bool calendario_da_salvare();
