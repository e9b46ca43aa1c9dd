// The teams of a new championship as a text: one name a line, UTF-8.
#pragma once

#include <cstddef>

#include "genera/testo.h"
#include "state/stato.h"

// A list longer than this is no list of at most 20 teams.
constexpr size_t MAX_TESTO_ELENCO = 64 * 1024;

constexpr int ELENCO_DOPPIO = 10;  // besides the TESTO_ codes: a name already listed
constexpr int MAX_ERRORI_ELENCO = 10;

struct ErroreElenco {
    int riga;  // from 1
    EsitoTesto esito;
    int altra_riga;  // ELENCO_DOPPIO: where the name was first
    char testo[72];  // the line as read, in UTF-8, cut when long
};

struct ElencoSquadre {
    int squadre;  // names listed, good or bad
    char nomi[MAX_SQUADRE][LUNG_NOME];
    int righe[MAX_SQUADRE];
    int errori;  // all of them; the first MAX_ERRORI_ELENCO are kept
    ErroreElenco errore[MAX_ERRORI_ELENCO];
};

// Lines end with LF or CR LF; a final line needs no line end, and a byte order
// mark at the start is skipped. Blanks around a name are not part of it, so a
// line of blanks is an empty name. Names are compared exactly, as the program
// tells teams apart.
void leggi_elenco_squadre(const char* testo, size_t lunghezza, ElencoSquadre* e);
