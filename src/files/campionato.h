// Saving and loading a championship as its three files.
#pragma once

#include <cstdint>

int salva(int nsquadre, int ngiornate, char* file, int punti_vittoria);
int load(int16_t* nsquadre, int16_t* ngiornate, char* file, int16_t* punti_vittoria);
