// The eight criteria of the standings, in one table: the digit the standings
// menu takes, the words it shows for it, the label the table prints under
// itself, and how two teams compare. The program's menu and orderings and
// the export's options all read it.
#pragma once

#include "state/stato.h"

struct Criterio {
    const char* codice;     // the digit, as the key and the export's option spell it: "0" .. "7"
    const char* voce;       // in the standings menu: "SOLO PUNTI"
    const char* etichetta;  // under the table: "PUNTI"
    // -1 when a ranks below b, 0 level, 1 above.
    int (*confronta)(const RecordSquadra& a, const RecordSquadra& b);
};

constexpr int NUMERO_CRITERI = 8;
extern const Criterio criteri[NUMERO_CRITERI];

// The criterion of a key or an option's first byte, or nullptr for any other.
const Criterio* criterio_di(int tasto);
