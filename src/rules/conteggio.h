// Results: how an entry of the results table is spelt, and what one score
// adds to and takes from the two teams' statistics records.
#pragma once

#include "state/stato.h"

// The three markers a match can carry instead of a score.
constexpr const char* MARCA_NV = "N.V.";
constexpr const char* MARCA_ANT = "Ant.";
constexpr const char* MARCA_POS = "Pos.";

// The row of a team by its exact name, or -1 when no team has that name.
int trova_squadra(const char* nome, int nsquadre);

// Adds one score to the records of the home and the away side. Indices
// outside the team rows are never accounted.
void conta_risultato(int casa, int ospite, int gol_casa, int gol_ospite, int punti_vittoria);
// Takes out exactly what conta_risultato added for the same arguments.
void storna_risultato(int casa, int ospite, int gol_casa, int gol_ospite, int punti_vittoria);
// The recount that checks a championship read from its files before it is
// taken, the same accounting into a table of its own: into conti (nsquadre
// rows, emptied first) what the scores of rounds 0 .. giornate - 1 of the
// calendar add up to. A side is the first team of its name in nomi; a name
// that none has is counted for nobody.
void riconta(RecordSquadra* conti, int nsquadre, const char nomi[][LUNG_NOME],
             const char calendario[][MAX_INCONTRI][2][LUNG_NOME], const char esiti[][MAX_INCONTRI][LUNG_RISULTATO],
             int giornate, int punti_vittoria);

// The records' counters recounted from the scores of the defined rounds 0 ..
// ultima by the program's accounting, in the tables' own rows; names and the
// highlighted flag kept. With in_gruppo, only the matches between two rows
// that it marks.
void ricalcola(int nsquadre, int punti_vittoria, int ultima, const bool* in_gruppo);

// Writes a score over the whole entry: "2-1", "10-0".
void scrivi_risultato(char* entry, int gol_casa, int gol_ospite);
// The goals of a score entry (one whose first byte is a digit).
void leggi_risultato(const char* entry, int* gol_casa, int* gol_ospite);

// The state of an entry, decided by its first byte alone.
bool risultato_vuoto(const char* entry);      // 'V' or NUL: not recorded
bool risultato_punteggio(const char* entry);  // a digit: a score

// True for a text that is one of the entry encodings: a token beginning with
// "V", a score with one or two digits a side and no leading zeros, or one of
// the three markers. What the championship files must hold.
bool risultato_valido(const char* token);

// Played matchdays: the first round whose first entry is not recorded, or R.
int giornate_giocate(int r);
