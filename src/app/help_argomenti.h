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
    {" 1) Help ", 0, 968},
    {" 2) Files  ", 970, 2245},
    {" 3) Dati Statistici ", 2247, 2734},
    {" 4) Gestione campionati", 2736, 4138},
    {" 5) Visualizza ", 4140, 4536},
    {" 6) Risultati ", 4538, 5112},
    {" 7) Stampa ", 5114, 5340},
    {" 8) Classifica", 5342, 6257},
};
