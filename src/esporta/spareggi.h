// How teams level on points are ordered: a league's list of tie-breaks, the
// head-to-head ones counted on the matches among the teams level only.
#pragma once

#include <cstddef>
#include <string>

enum VoceSpareggio {
    PUNTI_SCONTRI,       // points of the matches among them
    DIFFERENZA_SCONTRI,  // goal difference of those matches
    FATTI_SCONTRI,       // goals scored in those matches
    DIFFERENZA,          // overall goal difference
    FATTI,               // overall goals scored
    VINTE,               // matches won
    RIAPPLICA,           // the list again, on the matches among those still level only
    NUMERO_VOCI_SPAREGGIO,
};

struct Spareggi {
    int n;
    VoceSpareggio voce[NUMERO_VOCI_SPAREGGIO];
};

// The Italian leagues' rule: head-to-head points, then head-to-head goal
// difference, then overall goal difference, then goals scored.
extern const Spareggi SPAREGGI_ITALIANI;

// The name of a tie-break on the command line and in the JSON document.
const char* nome_spareggio(VoceSpareggio v);

// A list of names separated by commas, each at most once; false with the
// reason, in Italian, in errore.
bool leggi_spareggi(const char* testo, Spareggi* s, char* errore, std::size_t dim);

// The list as a page states it, in one Italian sentence.
std::string regola_spareggi(const Spareggi& s);
