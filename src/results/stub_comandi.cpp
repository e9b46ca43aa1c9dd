/*
 * Answers the results commands without reading keys, drawing or storing anything.
 */
#include "results/risultati.h"

int ins_risultati(int, int, int) { return 0; }
int Qscanf(int, int, int*, int) { return 1; }
void ris_singolo(int, int, int, int) {}
void modifica_ris(int, int, int) {}
void penalita(int) {}
