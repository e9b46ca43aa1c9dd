// The clock window and the two sound signals.
#pragma once

int Orologio();
void Suono_Sirena();
void Suono_Telefono();
