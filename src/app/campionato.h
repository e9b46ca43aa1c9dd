// Saving and loading a championship as its three files.
#pragma once

#include <cstdint>

int salva(int nsquadre, int ngiornate, char* file, int punti_vittoria);
// The same dialogue after the user said yes to a question to save: true when
// the championship is on the disk, or there was none to save. When it is
// false the user has been told why, and whatever was to follow must not.
bool salva_su_domanda(int nsquadre, int ngiornate, char* file, int punti_vittoria);
int load(int16_t* nsquadre, int16_t* ngiornate, char* file, int16_t* punti_vittoria);
