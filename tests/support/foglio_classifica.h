// The frame of the printed standings as the printer receives it, in UTF-8
// for the tests that compare what was printed.
#pragma once

#include <string>

namespace prova {

inline const std::string testata_classifica =
    "╔══════════════╤═══════════════════╤═══════════════════╤═══════════════════╤═══╗\n\r"
    "║ SQUADRE      │      TOTALE       │       CASA        │       FUORI       │M/I║\n\r"
    "║             P│G   V   N   P  F  S│G   V   N   P  F  S│G   V   N   P  F  S│   ║\n\r"
    "║              │                   │                   │                   │   ║\n\r";
inline const std::string chiusura_classifica =
    "╚══════════════════════════════════════════════════════════════════════════════╝\r\n";

}  // namespace prova
