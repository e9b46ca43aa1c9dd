// The results menu and its commands.
#pragma once

int ins_risultati(int nsquadre, int ngiornate, int punti_vittoria);
// The score field: 1 with a number in *valore, or 10, 20, 30 for the markers.
int Qscanf(int y, int x, int* valore, int colore);
void ris_singolo(int nsquadre, int punti_vittoria, int flag, int ngiornate);
void modifica_ris(int nsquadre, int punti_vittoria, int ngiornate);
void penalita(int nsquadre);
