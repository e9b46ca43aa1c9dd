// The shape of a calendar (rounds, matches per round) and the second leg.
#pragma once

// Rounds in a championship of n teams: 2n - 2 for even n, 2n for odd n.
int giornate_totali(int n);
// Matches in each round: n / 2.
int incontri_per_giornata(int n);
// A round exists once the home name of its first match is not empty.
bool giornata_definita(int g);
// The first round that is not defined, or R when all R are.
int prima_giornata_libera(int n);
// The calendar does not store who rests: it is the first team of the list
// that has no match in round g. Its row in squadre, or -1 for an even count
// (or when every team plays).
int squadra_a_riposo(int g, int nsquadre);
// Fills the second leg as the mirror of the first: home and away swapped,
// match order kept.
void compila_ritorno(int n);
