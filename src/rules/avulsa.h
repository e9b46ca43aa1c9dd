// The head-to-head order of teams level on points ("classifica avulsa"): a
// league's list of tie-breaks, the head-to-head ones counted on the matches
// among the teams level only. The export's standings by default, beside the
// eight criteria of the program (rules/criteri.h).
#pragma once

#include <cstdint>

#include "state/stato.h"

// The head-to-head order as a criterion: no key has this code. The export's
// option and documents spell it CODICE_AVULSA and label it ETICHETTA_AVULSA.
constexpr int CRITERIO_AVULSA = 'a';
constexpr const char* CODICE_AVULSA = "avulsa";
constexpr const char* ETICHETTA_AVULSA = "CLASSIFICA AVULSA";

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

struct RigaClassifica {
    RecordSquadra r;   // as the files keep it, or recounted as of the matchday
    int16_t penalita;  // the points penalties took over the whole season
};

// Teams level on points: rows prima .. prima + quante - 1 of the avulsa order.
struct GruppoAvulsa {
    int prima, quante;
    int16_t punti;
};

// Rows in the program's order (points, then the English average) into the
// head-to-head order: each run of equal points by the tie-breaks of regola,
// the head-to-head ones on the matches among the run's teams (those of
// scontri, row for row), then in the order they came in.
void ordina_avulsa(RigaClassifica* righe, int n, int punti_vittoria, int ultima, const Spareggi& regola,
                   RecordSquadra* scontri, GruppoAvulsa* gruppi, int* ngruppi);
