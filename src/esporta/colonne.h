// The counters of a team as the published tables name them: the totals, the
// home and the away groups, in the order of the program's standings table.
#pragma once

#include <cstdint>

#include "esporta/pubblicazione.h"

struct Campo {
    const char* csv;   // the CSV column
    const char* json;  // the member of its group in the JSON document
    int16_t RecordSquadra::*campo;
};

// The totals, without the points.
extern const Campo campi_totale[6];
// Home and away, each beginning with its points, which the program's table
// leaves out.
extern const Campo campi_casa[7];
extern const Campo campi_fuori[7];

const char* codice_stato(StatoIncontro s);
// The criterion as the option -c spells it.
const char* codice_della_classifica(const Pubblicazione& p);
// The label of the criterion, as the program prints it under its table.
const char* etichetta_della_classifica(const Pubblicazione& p);
// What the standings say of penalties when they were recounted as of a
// matchday, or nullptr when there is nothing to say.
const char* nota_penalita(const Pubblicazione& p);
// The stored text of a match that has one: a score or a marker; empty else.
const char* risultato_mostrato(const char* entry);
// Whether the highlighted team plays match m of round g (both from 0).
bool incontro_evidenziato(const Pubblicazione& p, int g, int m);
