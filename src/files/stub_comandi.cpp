/*
 * Both commands ignore their arguments, touch nothing and return 0.
 */
#include "files/campionato.h"

int salva(int, int, char*, int) { return 0; }
int load(int16_t*, int16_t*, char*, int16_t*) { return 0; }
