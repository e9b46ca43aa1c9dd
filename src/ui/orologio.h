// The clock window and the two sound signals.
#pragma once

int Orologio();
// A run cut off while the clock is shown leaves the screen area under it
// taken; a new run gives it back first.
void azzera_orologio();
void Suono_Sirena();
void Suono_Telefono();
