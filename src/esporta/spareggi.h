// The tie-breaks of the head-to-head order as the export's command line and
// its pages name them.
#pragma once

#include <cstddef>
#include <string>

#include "rules/avulsa.h"

// The name of a tie-break on the command line and in the JSON document.
const char* nome_spareggio(VoceSpareggio v);

// A list of names separated by commas, each at most once; false with the
// reason, in Italian, in errore.
bool leggi_spareggi(const char* testo, Spareggi* s, char* errore, std::size_t dim);

// The list as a page states it, in one Italian sentence.
std::string regola_spareggi(const Spareggi& s);
