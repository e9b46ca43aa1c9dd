// Championships on disk: the listing of those in the current folder, the names
// of their three files, and the save and the load of a whole championship.
// No screen here: the dialogues of campionato.cpp call these.
#pragma once

#include <cstdint>

#include "state/stato.h"

constexpr int MAX_ELENCO = 20;

// A file name of a championship: the base name, its extension, the NUL.
constexpr int LUNG_NOME_FILE = LUNG_FILE + 4;

constexpr int CAMPIONATO_OK = 0;
constexpr int CAMPIONATO_NON_TROVATO = 1;  // a file missing or unreadable
constexpr int CAMPIONATO_NON_VALIDO = 2;   // a file that breaks the format
constexpr int CAMPIONATO_NON_SALVATO = 3;  // a file that could not be written

// The base names of the first MAX_ELENCO ".cal" files of the current folder, in
// name order, extension in any letter case; how many there are.
int elenco_campionati(char elenco[MAX_ELENCO][LUNG_FILE]);

// The name on disk of a championship's file: an existing file of that base name
// whose extension differs only in letter case, else the base name with the
// extension as given (lower case). False when no such file exists.
bool nome_su_disco(const char* base, const char* estensione, char nome[LUNG_NOME_FILE]);

// Writes the three files, each to a temporary name in the same folder first;
// only when all three are complete do they replace the old ones, so a failure
// leaves the old files as they were.
int salva_campionato(const char* base, int nsquadre, int ngiornate, int punti_vittoria);

// Reads and checks all three files, and only then replaces the championship in
// memory and copies the base name into base_caricata (the `file` of the
// championship). On any failure nothing in memory has changed, base_caricata
// included, and nome_file names the file that failed.
int carica_campionato(const char* base, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria,
                      char* base_caricata, char nome_file[LUNG_NOME_FILE]);
