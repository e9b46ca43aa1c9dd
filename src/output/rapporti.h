// The four printed reports, written to the printer as the old dot-matrix
// printers took them: code page 437, each line ended by the bytes shown.
// They only write: the job around them is the printing command's.
#pragma once

// The heading line every report begins with.
void stampa_intestazione();
// 1) the teams in the table's current order.
void stampa_squadre(int nsquadre);
// 2) every defined round of the entered calendar, with its results.
void stampa_campionato(int nsquadre, int ngiornate);
// 3) one round, numbered from 1.
void stampa_giornata(int nsquadre, int giornata);
// 4) the standings, in the records' current order.
void stampa_classifica(int nsquadre, const char* nome_file);
// What closes every use of the printing menu: the credit line and the form
// feed that pushes the page out.
void stampa_congedo();
