// A championship made and played through the program's own screens, for the
// tests of ligar-esporta: seven teams (one rests in every round), the first
// one highlighted, names with what CSV quotes and HTML escapes; early,
// postponed, void and made-up matches and a penalty. Saved as "torneo".
#pragma once

#include <string>
#include <vector>

namespace prova {

extern const std::vector<std::string> NOMI_TORNEO;

// From the main menu of a fresh start to the exit, the files saved.
std::string torneo_script();

}  // namespace prova
