// The topics of the help file: each one a run of whole lines, from the byte
// where it starts to the byte right after its last line end. The offsets
// belong to the guidax.dat that ships with the program; change both together.
#pragma once

constexpr const char* FILE_GUIDA = "guidax.dat";

struct ArgomentoGuida {
    const char* voce;  // its line in the help menu
    long inizio, fine;
};

constexpr int ARGOMENTI_GUIDA = 8;

constexpr ArgomentoGuida argomenti_guida[ARGOMENTI_GUIDA] = {
    {" 1) Help ", 0, 1263},
    {" 2) Files  ", 1265, 2694},
    {" 3) Dati Statistici ", 2696, 3183},
    {" 4) Gestione campionati", 3185, 4587},
    {" 5) Visualizza ", 4589, 4985},
    {" 6) Risultati ", 4987, 5989},
    {" 7) Stampa ", 5991, 6217},
    {" 8) Classifica", 6219, 7134},
};
