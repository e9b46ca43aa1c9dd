// What the companion commands share of their command line: long options with
// "--name value" or "--name=value", short ones with "-x value" or "-xvalue",
// "--" before arguments that begin with "-", and "-" alone as an argument
// (standard input); and how a refusal is said on standard error.
#pragma once

#include "platform/formato.h"

#include <cstdarg>
#include <cstddef>

struct OpzioneComando {
    const char* lunga;  // without the dashes
    char corta;
    bool con_valore;
};

// What prossima_opzione found.
constexpr int RIGA_FINE = 0;
constexpr int RIGA_OPZIONE = 1;          // *quale is its index in the table, *valore its value
constexpr int RIGA_ARGOMENTO = 2;        // *valore is the argument
constexpr int RIGA_SCONOSCIUTA = 3;      // *valore is the option as written
constexpr int RIGA_SENZA_VALORE = 4;     // *quale wants a value and the line ended
constexpr int RIGA_VALORE_INATTESO = 5;  // "--flag=value" for an option without one

struct LetturaRiga {
    int argc;
    char** argv;
    int i;                // the next word
    bool gruppi;          // short flags may come grouped ("-fh")
    const char* gruppo;   // the rest of a group of short options
    bool solo_argomenti;  // after "--"
    char sconosciuta[3];  // "-x" of an unknown short option in a group
};

// With gruppi a word "-fh" is the flags -f and -h, and an unknown letter in it
// is named alone ("-z"); without, a word of short options is one option, and
// one that is unknown, or a flag with more letters after it, is named whole.
void inizia_lettura(LetturaRiga* r, int argc, char** argv, bool gruppi);
int prossima_opzione(LetturaRiga* r, const OpzioneComando* opzioni, int quante, int* quale, const char** valore);

// The reason a value is refused, written into errore as printf writes it;
// false, for the reader of the value to return.
LIGAR_PRINTF(3, 4) bool errore_in(char* errore, std::size_t dim, const char* formato, ...);

// The status of a command line that cannot be understood.
constexpr int USCITA_USO = 2;

// "<comando>: " and the message, a line on standard error.
LIGAR_PRINTF(2, 3) void di_errore(const char* comando, const char* formato, ...);
LIGAR_PRINTF(2, 0) void di_errore_va(const char* comando, const char* formato, va_list valori);
// The same, then the way to the help; USCITA_USO, for the command to return.
LIGAR_PRINTF(2, 3) int errore_d_uso(const char* comando, const char* formato, ...);
