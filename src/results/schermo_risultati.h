// Pieces shared by the results screens, which all draw over the results
// menu's light blue background.
#pragma once

constexpr int SFONDO_RISULTATI = 9;  // the results menu's background

// A message in the small magenta frame whose top edge is at y, acknowledged with a key.
void messaggio_risultati(int y, const char* testo);

// The plain 8 x 8 text of the results screens.
void scrivi_semplice(int x, int y, int colore, const char* testo);

// A rectangle back to the results menu's background.
void pulisci_risultati(int x, int y, int x1, int y1);

// Where a results screen asks for one match's score: the home goals, the dash
// and the away goals; the marker that a marker key puts in their place; the
// question; and what is painted over in the screen's colour after it.
struct CampoPunteggio {
    int colore, sfondo;
    const char* invito = nullptr;  // written before every try, at (invito_x, invito_y)
    int invito_x = 0, invito_y = 0;
    int y, x_casa, x_trattino, y_trattino, x_ospite;
    int sotto_marca[4];  // cleared before a marker is written
    int marca_x;         // the marker, on line y
    const char* nv;      // how the void marker reads there
    int conferma_x, conferma_y, colore_conferma;
    int dopo_risposta[4] = {};  // cleared after either answer; all 0 for nothing
    int dopo_no[4];             // cleared after a no, before the next try
};

// Asks for the score until the user confirms it: the marker code of the score
// field, or 0 with the goals in *casa and *ospite.
int punteggio_confermato(const CampoPunteggio& c, int* casa, int* ospite);

// A confirmed value goes into the entry: a score (codice 0) is accounted for
// both teams and written, a marker is copied and accounts nothing.
void registra_valore(char* entry, int casa, int ospite, int codice, int gol_casa, int gol_ospite, int punti_vittoria);
