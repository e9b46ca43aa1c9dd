// The three fixed screens of a run: title, main screen, closing plate.
#pragma once

void Presentazione();
void Preparo_Schermo();
void Targa();
