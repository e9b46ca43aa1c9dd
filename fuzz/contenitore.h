// One fuzzer input holds the three files of a championship: two little-endian
// 16-bit lengths (".rsl", ".cal"), then the ".rsl", the ".cal" and, with the
// rest of the bytes, the ".rec".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct Tre {
    std::string rsl, cal, rec;
};

Tre dividi(const uint8_t* dati, size_t n);
std::string unisci(const Tre& t);

// The championship in memory as the program would save it.
Tre in_file(int nsquadre, int ngiornate, int punti_vittoria);

// The championship tables as bytes, `file` included, to compare memory
// before and after.
std::string memoria_campionato();

// Moves into a new folder of its own under /tmp, removed with what it holds
// when the run ends: for targets that write files.
void cartella_di_lavoro(const char* prefisso);

// Puts into memory a championship as the program makes it: n teams,
// `definite` rounds entered, `giocate` of them with results and the markers
// real championships carry, the records what the results count to, a
// penalty; and gives its files.
Tre campionato_di_prova(int n, int definite, int giocate, int ngiornate, int pv);
