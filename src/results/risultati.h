// The results menu and its commands.
#pragma once

int ins_risultati(int nsquadre, int ngiornate, int punti_vittoria);
void ris_singolo(int nsquadre, int punti_vittoria, int flag, int ngiornate);
void modifica_ris(int nsquadre, int punti_vittoria, int ngiornate);
void penalita(int nsquadre);
