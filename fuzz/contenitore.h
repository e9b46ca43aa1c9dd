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

// The folder a journal is tried over: an old set "c" and, beside it, its new
// files waiting under the temporaries' names; another set's file that
// differs only in letter case, and a link to a file outside the set.
constexpr int FILE_GIORNALE = 3;
extern const char* const NOMI_GIORNALE[FILE_GIORNALE];
extern const char* const TEMPORANEI_GIORNALE[FILE_GIORNALE];
extern const char* const VECCHI_GIORNALE[FILE_GIORNALE];
extern const char* const NUOVI_GIORNALE[FILE_GIORNALE];
// The journal a save of that new set writes.
std::string giornale_valido();
