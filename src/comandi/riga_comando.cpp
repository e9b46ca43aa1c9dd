/*
 * Reads a command line one item per call and words the refusals that go to standard error. The
 * caller fills a LetturaRiga with inizia_lettura, then calls prossima_opzione until it returns
 * RIGA_FINE; that function sorts each word and hands it to the reader for long, grouped or single
 * short options. They share the index of the next word and the unread rest of a group, so an
 * option that takes its value from the next word consumes that word too.
 */
#include "comandi/riga_comando.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

int opzione_corta(const OpzioneComando* opzioni, int quante, char c)
{
    for (int k = 0; k < quante; k++)
        if (opzioni[k].corta == c)
            return k;
    return -1;
}

int corta(LetturaRiga* r, const OpzioneComando* opzioni, int quante, int* quale, const char** valore)
{
    // Moving past the letter first leaves gruppo on the rest of the word: for "-fh" this call
    // reports f, and the next one, finding "h", reports h.
    char c = *r->gruppo++;
    int k = opzione_corta(opzioni, quante, c);
    if (k < 0) {
        // The text is built inside r because *valore must still point to it after the return; the
        // next unknown letter overwrites it.
        r->sconosciuta[0] = '-';
        r->sconosciuta[1] = c;
        r->sconosciuta[2] = '\0';
        *valore = r->sconosciuta;
        r->gruppo = "";
        return RIGA_SCONOSCIUTA;
    }
    *quale = k;
    if (!opzioni[k].con_valore)
        return RIGA_OPZIONE;
    // In "-ofile" the rest of the word is the value; after a bare "-o" the next word is taken
    // whatever it begins with, a dash included.
    if (*r->gruppo) {
        *valore = r->gruppo;
    } else if (r->i < r->argc) {
        *valore = r->argv[r->i++];
    } else {
        r->gruppo = "";
        return RIGA_SENZA_VALORE;
    }
    r->gruppo = "";
    return RIGA_OPZIONE;
}

// A word of short options that does not group: one option, its value glued
// on or in the next word.
int corta_intera(LetturaRiga* r, const char* parola, const OpzioneComando* opzioni, int quante, int* quale,
                 const char** valore)
{
    int k = opzione_corta(opzioni, quante, parola[1]);
    if (k < 0 || (!opzioni[k].con_valore && parola[2] != '\0')) {
        *valore = parola;
        return RIGA_SCONOSCIUTA;
    }
    *quale = k;
    if (!opzioni[k].con_valore)
        return RIGA_OPZIONE;
    if (parola[2] != '\0')
        *valore = parola + 2;
    else if (r->i < r->argc)
        *valore = r->argv[r->i++];
    else
        return RIGA_SENZA_VALORE;
    return RIGA_OPZIONE;
}

int lunga(LetturaRiga* r, const char* parola, const OpzioneComando* opzioni, int quante, int* quale,
          const char** valore)
{
    const char* nome = parola + 2;
    const char* uguale = std::strchr(nome, '=');
    // Comparing lengths first refuses a mere prefix: "--form" (4) does not match "formato" (7),
    // while "--formato=csv" also counts 7 because the name stops at the equals sign.
    size_t l = uguale ? static_cast<size_t>(uguale - nome) : std::strlen(nome);
    for (int k = 0; k < quante; k++) {
        if (std::strlen(opzioni[k].lunga) != l || std::strncmp(opzioni[k].lunga, nome, l) != 0)
            continue;
        *quale = k;
        if (!opzioni[k].con_valore)
            return uguale ? RIGA_VALORE_INATTESO : RIGA_OPZIONE;
        if (uguale)
            *valore = uguale + 1;
        else if (r->i < r->argc)
            *valore = r->argv[r->i++];
        else
            return RIGA_SENZA_VALORE;
        return RIGA_OPZIONE;
    }
    *valore = parola;
    return RIGA_SCONOSCIUTA;
}

}  // namespace

void inizia_lettura(LetturaRiga* r, int argc, char** argv, bool gruppi)
{
    r->argc = argc;
    r->argv = argv;
    r->i = 1;
    r->gruppi = gruppi;
    r->gruppo = "";
    r->solo_argomenti = false;
    r->sconosciuta[0] = '\0';
}

int prossima_opzione(LetturaRiga* r, const OpzioneComando* opzioni, int quante, int* quale, const char** valore)
{
    // An open group comes before the end test, or the last letters of a final word such as "-fh"
    // would be lost.
    if (*r->gruppo)
        return corta(r, opzioni, quante, quale, valore);
    if (r->i >= r->argc)
        return RIGA_FINE;
    const char* parola = r->argv[r->i++];
    if (r->solo_argomenti || parola[0] != '-' || parola[1] == '\0') {
        *valore = parola;
        return RIGA_ARGOMENTO;
    }
    if (parola[1] == '-') {
        if (parola[2] == '\0') {
            // Set before the call repeats, so the next word comes back as an argument and the
            // recursion goes one level deep.
            r->solo_argomenti = true;
            return prossima_opzione(r, opzioni, quante, quale, valore);
        }
        return lunga(r, parola, opzioni, quante, quale, valore);
    }
    if (!r->gruppi)
        return corta_intera(r, parola, opzioni, quante, quale, valore);
    r->gruppo = parola + 1;
    return corta(r, opzioni, quante, quale, valore);
}

bool errore_in(char* errore, std::size_t dim, const char* formato, ...)
{
    va_list valori;
    va_start(valori, formato);
    std::vsnprintf(errore, dim, formato, valori);
    va_end(valori);
    return false;
}

void di_errore_va(const char* comando, const char* formato, va_list valori)
{
    std::fprintf(stderr, "%s: ", comando);
    std::vfprintf(stderr, formato, valori);
    std::fputc('\n', stderr);
}

void di_errore(const char* comando, const char* formato, ...)
{
    va_list a;
    va_start(a, formato);
    di_errore_va(comando, formato, a);
    va_end(a);
}

int errore_d_uso(const char* comando, const char* formato, ...)
{
    va_list a;
    va_start(a, formato);
    di_errore_va(comando, formato, a);
    va_end(a);
    std::fprintf(stderr, "Per l'aiuto: %s --help\n", comando);
    return USCITA_USO;
}
