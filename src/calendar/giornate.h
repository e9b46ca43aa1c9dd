// Entering the calendar round by round by clicking teams, and continuing it.
#pragma once

#include <cstdint>

// Waits for a click and turns it into a row of a list, or TASTO_ESC for the
// "ESC" button or the Esc key; other keys are dropped.
int selezione(int y_prima_riga, int interlinea);
// The picker remembers the last click for the whole run; a new run starts at
// (50, 200), with no round being entered.
void azzera_selezione();
int old_cal(int nsquadre, int16_t* ngiornate, const char* file);

// The round being picked, if any, made undefined again as "ESC" would: what
// a save in the middle of the entry keeps is the rounds the user confirmed.
void chiudi_giornata_aperta();

// The two ways into the round entry: right after a new championship is set
// up, or resuming an unfinished calendar.
enum VarianteGiornate { GIORNATE_NUOVO_CAMPIONATO, GIORNATE_CONTINUAZIONE };

// Enters the rounds from `prima` to the last one and sets ngiornate as they
// end; false when "ESC" stopped the entry.
bool inserisci_giornate(VarianteGiornate variante, int n, int prima, int16_t* ngiornate);
