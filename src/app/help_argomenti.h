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
    {" 1) Help ", 0, 1338},
    {" 2) Files  ", 1340, 2769},
    {" 3) Dati Statistici ", 2771, 3258},
    {" 4) Gestione campionati", 3260, 4648},
    {" 5) Visualizza ", 4650, 5046},
    {" 6) Risultati ", 5048, 6050},
    {" 7) Stampa ", 6052, 6278},
    {" 8) Classifica", 6280, 7195},
};
