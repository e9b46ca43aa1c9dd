// The command line of ligar-esporta: Italian option names, most with a short
// form, "--nome=valore" or "--nome valore", "-x valore" or "-xvalore", and
// "--" before a championship whose name begins with "-".
#pragma once

#include <cstddef>

#include "esporta/spareggi.h"
#include "esporta/zone.h"

enum Formato { FORMATO_HTML, FORMATO_CSV, FORMATO_JSON, FORMATO_PNG, FORMATO_PDF };

// The CSV tables, in the order the folder receives them.
enum Tabella {
    TABELLA_CLASSIFICA,
    TABELLA_AVULSA,
    TABELLA_CALENDARIO,
    TABELLA_RECUPERI,
    TABELLA_SQUADRE,
    TABELLA_SCONTRI,
    TABELLA_CAMPIONATO,
    NUMERO_TABELLE,
    // Not a CSV table: the picture of a matchday's results and the next matches.
    TABELLA_RISULTATI = NUMERO_TABELLE,
    TUTTE_LE_TABELLE = -1,
};
extern const char* const nomi_tabelle[NUMERO_TABELLE];

struct Opzioni {
    const char* cartella;  // nullptr: the current folder
    const char* nome;      // the championship
    int formato;
    int giornata;         // 0: the standings as the program keeps them
    int criterio;         // '0' .. '7' or CRITERIO_AVULSA, the default
    Spareggi spareggi;    // the tie-breaks of the avulsa
    Zone zone;            // none unless asked for
    const char* sito;     // every championship of the folder into this site
    const char* output;   // nullptr: standard output
    int tabella;          // a Tabella, or TUTTE_LE_TABELLE when none was chosen
    const char* squadra;  // nullptr: every team's sheet
    bool aiuto;
    bool versione;
};

// Fills o from the arguments; false with the reason, in Italian, in errore.
bool leggi_opzioni(int argc, char** argv, Opzioni* o, char* errore, std::size_t dim);

// What --help prints.
extern const char* const testo_aiuto;
