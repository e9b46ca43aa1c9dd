// The championship in memory published with the command's own code: the
// program's F9, which the ligar executable wires to the application.
#pragma once

#include <cstddef>

// Where the pictures' moment comes from: the ligar executable gives the
// system's clock (this layer reads none).
void orologio_di_pubblicazione(long long (*adesso)());

// Into pubblicati/NOME/ under the current folder (the championships'):
// NOME.html, NOME.png and, where the build has it, NOME.pdf, each replaced
// only once written whole. Said on the terminal; two short lines for the
// screen in code page 437. The tables are left as they were.
bool pubblica_campionato_in_memoria(const char* nome, int nsquadre, int ngiornate, int punti_vittoria, char* riga1,
                                    char* riga2, std::size_t dim);

// Where F9 publishes, and what: normally into pubblicati/ under the current
// folder, the page and the picture; `completa` adds the results' picture
// and the CSV tables (NOME-risultati.png, and the tables as ligar-esporta
// --formato csv names them), as a site has them. A page that gives the
// published folder away whole publishes into a folder of its own.
void luogo_di_pubblicazione(const char* radice, bool completa);
