/*
 * Defines the calendar and archive commands with empty bodies; selezione answers 27 without
 * waiting for a click.
 */
#include <cstdint>

#include "calendar/archivio.h"
#include "calendar/calendario.h"
#include "calendar/giornate.h"

void calendario(int16_t*, int16_t*, int16_t*) {}
void mostra(int, int, const char*) {}
int selezione(int, int) { return 27; }
void azzera_selezione() {}
int old_cal(int, int16_t*, const char*) { return 0; }
void salvarchivio(int, int) {}
