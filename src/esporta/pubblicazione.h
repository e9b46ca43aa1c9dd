// A championship made ready to publish, from the tables of this process after
// the program's own loader has filled them: the standings ordered by the
// program's own orderings, or recounted as of a matchday by its own
// accounting, the head-to-head order of teams level on points, the pending
// matches and the direct matches of the team sheets.
#pragma once

#include <cstdint>

#include "esporta/spareggi.h"
#include "esporta/zone.h"
#include "rules/avulsa.h"
#include "state/stato.h"

// How a match stands, from the first byte of its entry.
enum StatoIncontro { DA_GIOCARE, PUNTEGGIO, NON_VALIDA, ANTICIPO, RINVIATA };
StatoIncontro stato_incontro(const char* entry);

struct Incontro {
    int g, m;  // round and match, from 0
};

struct Pubblicazione {
    char nome[LUNG_FILE];
    int nsquadre, ngiornate, punti_vittoria;
    int giornate_totali;    // R
    int giornate_definite;  // rounds of the calendar entered
    int giornate_giocate;   // as the program counts them
    // The last round with a score: past the played ones when a match of a
    // later round was played early.
    int giornate_con_risultati;

    int giornata;       // the matchday the standings stand at
    bool ricalcolata;   // recounted from the results of rounds 1 .. giornata
    bool con_penalita;  // some team has lost points to a penalty
    int criterio;       // '0' .. '7' or CRITERIO_AVULSA
    Spareggi spareggi;  // the order of teams level on points in the avulsa
    // The last round, from 0, whose results the standings hold: what the
    // direct matches and the head-to-head tables look at.
    int ultima;

    RigaClassifica classifica[MAX_SQUADRE];  // by criterio
    RigaClassifica grafico[MAX_SQUADRE];     // in the chart's order
    RigaClassifica avulsa[MAX_SQUADRE];      // the head-to-head order
    RecordSquadra scontri[MAX_SQUADRE];      // row k of avulsa: its matches within its group
    int ngruppi;
    GruppoAvulsa gruppi[MAX_SQUADRE / 2];

    int scheda;  // the row of classifica whose sheet is asked for, -1 for all

    // Row k of classifica: its last five results up to round ultima, V, N
    // or P each, the oldest first, each match in the round it belongs to.
    char forma[MAX_SQUADRE][6];
    Zone zone;
    // When the championship was last changed, in seconds since 1970: what
    // the page says it was updated at.
    long long aggiornamento;
};

// The matchday whose results the standings end with, and the one after it,
// from 0; -1 when there is none in the calendar.
int giornata_dei_risultati(const Pubblicazione& p);
int giornata_seguente(const Pubblicazione& p);

// A match left behind in a played round: postponed or void, to be made up;
// else (no result yet, or an early match still without one) still to be played.
bool da_rigiocare(StatoIncontro s);

constexpr int PREPARAZIONE_OK = 0;
constexpr int NESSUNA_GIORNATA = 1;     // a matchday asked for before any was played
constexpr int GIORNATA_FUORI = 2;       // beyond the last round with a score
constexpr int SQUADRA_SCONOSCIUTA = 3;  // no team of that name

// From the championship the loader has just put into the tables, with its
// counters. squadra (code page 437) is nullptr for every team's sheet. The
// tables are left as the loader left them.
int prepara_pubblicazione(const char* nome, int nsquadre, int ngiornate, int punti_vittoria, int criterio, int giornata,
                          const Spareggi& spareggi, const char* squadra, Pubblicazione* p);

// Every match of the played rounds (up to giornata) that is postponed, not
// valid, or still without a score, in round and match order; how many.
int da_recuperare(const Pubblicazione& p, Incontro out[MAX_GIORNATE * MAX_INCONTRI]);

// The direct match of casa at home to ospite as "Dati Statistici" shows it:
// the first one of the calendar, when it has a result by round p.ultima.
bool scontro_diretto(const Pubblicazione& p, const char* casa, const char* ospite, Incontro* i);
