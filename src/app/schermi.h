// The three fixed screens of a run: title, main screen, closing plate.
#pragma once

void Presentazione();
void Preparo_Schermo();
void Targa();

// The ten buttons of the main screen, in the order they are drawn.
struct BottoneMenu {
    int x, y, x1, y1;
    const char* etichetta;
};
extern const BottoneMenu bottoni_menu[10];
