// The championship in memory when the program is made to end from outside:
// the window closed in the middle of a command, a logout, a shutdown. It is
// saved as a recovery championship of its own ("recupero", listed by
// "Carica" like any other), never over the user's files, and the program ends.
#pragma once

#include <cstdint>

#include "platform/quit.h"

// The main loop is waiting for a command: there the window's close button
// is the Esc key, and the program's own exit questions follow.
extern bool menu_in_attesa;

// The main loop's counters, which the recovery saves with the tables.
void registra_contatori(int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria);

// At the start: each recovery that holds work its championship's files do
// not is offered, newest first, in the main screen's work area, to be
// loaded or else kept or discarded; one loaded ends the offers. Those of the
// user's state folder after those of the folder.
void offri_recuperi(int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria);

// The number of teams of the championship in memory, 0 for none.
int squadre_in_memoria();
// The three counters of the championship in memory; false for none.
bool contatori_in_memoria(int* nsquadre, int* ngiornate, int* punti_vittoria);

// Whether the work in memory is kept: there is none, it is on the disk as
// it stands, or it has just been saved as a recovery, in the folder of the
// championships or, where that would not take it (held by another copy,
// read-only, full), in the user's own state folder. Where it went, or that
// nothing took it, is said on standard error.
bool lavoro_al_sicuro();

// The platform's quit hook.
bool uscita_forzata(plat::QuitReason motivo, int segnale);
