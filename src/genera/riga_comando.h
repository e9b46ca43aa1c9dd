// The command line of a companion command: long options with "--name value"
// or "--name=value", short ones with "-x value", "-xvalue" or grouped flags
// ("-fh"), "--" before arguments that begin with "-", and "-" alone as an
// argument (standard input).
#pragma once

struct OpzioneComando {
    const char* lunga;  // without the dashes
    char corta;
    bool con_valore;
};

// What prossima_opzione found.
constexpr int RIGA_FINE = 0;
constexpr int RIGA_OPZIONE = 1;         // *quale is its index in the table, *valore its value
constexpr int RIGA_ARGOMENTO = 2;       // *valore is the argument
constexpr int RIGA_SCONOSCIUTA = 3;     // *valore is the option as written
constexpr int RIGA_SENZA_VALORE = 4;    // *quale wants a value and the line ended
constexpr int RIGA_VALORE_INATTESO = 5; // "--flag=value" for an option without one

struct LetturaRiga {
    int argc;
    char** argv;
    int i;               // the next word
    const char* gruppo;  // the rest of a group of short options
    bool solo_argomenti; // after "--"
    char sconosciuta[3]; // "-x" of an unknown short option
};

void inizia_lettura(LetturaRiga* r, int argc, char** argv);
int prossima_opzione(LetturaRiga* r, const OpzioneComando* opzioni, int quante, int* quale, const char** valore);
