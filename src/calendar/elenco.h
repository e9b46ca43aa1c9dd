// Pieces of the calendar screens shared by the new championship and the
// round entry: the team list on the left and the prompt bar under it.
#pragma once

// Team list panel, from y 140 down to y1.
constexpr int ELENCO_Y1 = 420;
constexpr int ELENCO_Y1_CONTINUA = 432;
// Lines of a list redrawn whole; while names are being typed with a
// highlighted team the list starts three pixels higher.
constexpr int ELENCO_Y = 148;
constexpr int ELENCO_Y_EVIDENZA = 145;
constexpr int ELENCO_PASSO = 13;

// The "ESC" button under the team list; the picker tests the same rectangle.
constexpr int ESC_X = 160, ESC_Y = 390, ESC_X1 = 200, ESC_Y1 = 415;

// "%d° %s" for team i (from 0) at height y.
void riga_squadra(int i, int y, int colore);
// The panel and every team at 148 + 13i, red for a highlighted team.
void disegna_elenco(int y1, int n);
void bottone_esc();
// The prompt bar, painted afresh.
void barra_domande();
// The bar painted afresh and a question in it at (30, 455).
void domanda(const char* testo, int colore);
