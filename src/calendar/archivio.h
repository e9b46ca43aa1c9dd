// Team archives: the line-up of a championship in a ".abc" file.
#pragma once

#include <cstddef>

#include "state/stato.h"

// Longest archive name the dialogues take, and the room for it on disk.
constexpr int LUNG_NOME_ARCHIVIO = 20;
constexpr int LUNG_FILE_ARCHIVIO = LUNG_NOME_ARCHIVIO + 5;  // ".abc" and the NUL

// The file: two number fields of 40 bytes, the highlighted name, the names;
// at its largest with 20 teams.
constexpr int CAMPO_NUMERO_ARCHIVIO = 40;
constexpr std::size_t DIM_MAX_ARCHIVIO = 2 * CAMPO_NUMERO_ARCHIVIO + LUNG_NOME * (MAX_SQUADRE + 1);

// Asks whether to keep the teams as an archive and writes it.
void salvarchivio(int n, int punti);
// Fills n, points, squ_vis and squadre from "<nome>.abc"; false when it cannot
// be read or does not hold 1 .. 20 teams and 2 .. 15 points a win.
bool carica_archivio(const char* nome, int* n, int* punti);

// The bytes of an archive, read as carica_archivio reads its file; and the
// bytes scrivi_archivio writes (their length, 0 for n outside 0 .. 20).
bool leggi_archivio(const unsigned char* dati, std::size_t dim, int* n, int* punti);
std::size_t componi_archivio(unsigned char* buf, int n, int punti);

// Writes squ_vis and squadre[0 .. n - 1] as "<nome>.abc", replacing an archive
// of that name only once the new one is whole; false when anything failed.
bool scrivi_archivio(const char* nome, int n, int punti);

// An archive brought from another computer: whether one of that name
// (code page 437) could be saved and its bytes hold what a load takes, and
// those bytes written as they are, in the same way; nothing in memory is
// touched, and nothing is written when it would not load.
bool archivio_importabile(const char* nome, const unsigned char* dati, std::size_t dim);
bool importa_archivio(const char* nome, const unsigned char* dati, std::size_t dim);
