// The standings: ordering the records, the table and the chart.
#pragma once

// Orderings with no digit of their own.
constexpr int ORDINE_GRAFICO = 'G';
constexpr int ORDINE_SOLO_PUNTI = 'P';

// Orders record[0 .. n-1] in place by a criterion digit ('0' .. '7') or one of
// the two orderings above, then rewrites squadre from the records.
void ordina_record(int n, int criterio);
// The matchday the standings of n teams refer to: the played matchdays of
// the season, 0 to R.
int giornata_classifica(int n);
int classifica(int nsquadre);
void grafico(int n, int giornata);
void classe();
