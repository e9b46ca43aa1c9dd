// Pieces shared by the results screens, which all draw over the results
// menu's light blue background.
#pragma once

constexpr int SFONDO_RISULTATI = 9;  // the results menu's background

// A message in the small magenta frame whose top edge is at y, acknowledged with a key.
void messaggio_risultati(int y, const char* testo);

// The plain 8 x 8 text of the results screens.
void scrivi_semplice(int x, int y, int colore, const char* testo);

// Home goals, the dash, away goals. 0 with both numbers, or the marker code
// (10, 20, 30) of the score field as soon as a marker key is pressed.
int leggi_punteggio(int y, int x_casa, int x_trattino, int y_trattino, int x_ospite, int colore, int* casa, int* ospite);

// "N.V.", "Ant." or "Pos." for a marker code of the score field.
const char* marca_del_codice(int codice);

// A confirmed value goes into the entry: a score (codice 0) is accounted for
// both teams and written, a marker is copied and accounts nothing.
void registra_valore(char* entry, int casa, int ospite, int codice, int gol_casa, int gol_ospite, int punti_vittoria);
