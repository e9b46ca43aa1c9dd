// The zones of a league's table (promotion, play-offs, play-outs,
// relegation), by positions, as --zone names them.
#pragma once

#include <cstddef>

enum TipoZona { PROMOZIONE, PLAYOFF, PLAYOUT, RETROCESSIONE, NUMERO_TIPI_ZONA };

struct Zona {
    TipoZona tipo;
    int da, a;  // positions, from 1, both included
};

struct Zone {
    int n;
    Zona zona[NUMERO_TIPI_ZONA];  // in the order of their positions
};

// Its name on the command line and in the documents, and as a legend says it.
const char* nome_zona(TipoZona t);
const char* etichetta_zona(TipoZona t);
// The colour that marks it, "#RRGGBB", one of the program's sixteen.
const char* colore_zona(TipoZona t);

// "promozione:1,playoff:2-5,retrocessione:17-20": each kind at most once,
// positions from 1 to 20 that no two zones share. False with the reason, in
// Italian, in errore.
bool leggi_zone(const char* testo, Zone* z, char* errore, std::size_t dim);

// The zone of a position, or nullptr.
const Zona* zona_di(const Zone& z, int posizione);
