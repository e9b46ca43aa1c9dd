// The results menu and its commands.
#pragma once

int ins_risultati(int nsquadre, int ngiornate, int punti_vittoria);
// What the score field gives for the three marker keys, N, A and P.
constexpr int CODICE_NV = 10;
constexpr int CODICE_ANT = 20;
constexpr int CODICE_POS = 30;

// The score field: 1 with a number in *valore, or the code of a marker key.
int Qscanf(int y, int x, int* valore, int colore);
void ris_singolo(int nsquadre, int punti_vittoria, int flag, int ngiornate);
void modifica_ris(int nsquadre, int punti_vittoria, int ngiornate);
void penalita(int nsquadre);
