// F9: the championship in memory, saved or not, published as its page, its
// picture and its PDF into the championships' folder, with the companion
// command's own code, which the ligar executable hands over (the program
// itself links no companion command). What happened is said in a small
// frame of the program's look, the screen under it given back as it was.
#pragma once

#include <cstddef>

// Publishes the tables in memory (nome in code page 437, the name of its
// files, empty for a championship never saved; nsquadre 0 for an empty
// memory): true when written. Either way it says so on the terminal, and
// gives two short lines for the screen, in code page 437.
using Pubblicatore = bool (*)(const char* nome, int nsquadre, int ngiornate, int punti_vittoria, char* riga1,
                              char* riga2, std::size_t dim);
void registra_pubblicatore(Pubblicatore p);

// The platform's publish hook.
void pubblica_in_memoria();
