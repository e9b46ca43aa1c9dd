/*
 * Translates the tie-breaks between the command line, the program's values and the sentence on the
 * page. All three functions index the one table voci by VoceSpareggio, and the parser finds a
 * value by its position there.
 */
#include "esporta/spareggi.h"

#include <cstdio>
#include <cstring>

#include "comandi/riga_comando.h"

namespace {

struct Voce {
    const char* nome;
    const char* testo;  // as the sentence of the rule names it
};

// In the order of VoceSpareggio, since the value is the index.
const Voce voci[NUMERO_VOCI_SPAREGGIO] = {
    {"punti-scontri", "i punti negli scontri diretti"},
    {"differenza-scontri", "la differenza reti negli scontri diretti"},
    {"fatti-scontri", "i goal fatti negli scontri diretti"},
    {"differenza", "la differenza reti generale"},
    {"fatti", "i goal fatti"},
    {"vinte", "le partite vinte"},
    {"riapplica", "gli stessi criteri di nuovo, tra le sole squadre ancora pari"},
};

}  // namespace

const char* nome_spareggio(VoceSpareggio v) { return voci[v].nome; }

bool leggi_spareggi(const char* testo, Spareggi* s, char* errore, std::size_t dim)
{
    // Filled apart, so that *s is untouched when the list is refused.
    Spareggi letti{};
    const char* p = testo;
    for (;;) {
        const char* fine = std::strchr(p, ',');
        std::size_t l = fine ? static_cast<std::size_t>(fine - p) : std::strlen(p);
        int k = 0;
        // The lengths must match too, or "differenza" would also be taken for the start of
        // "differenza-scontri".
        while (k < NUMERO_VOCI_SPAREGGIO && (std::strlen(voci[k].nome) != l || std::strncmp(voci[k].nome, p, l) != 0))
            k++;
        // An empty name, as after a final comma, matches nothing and is refused here.
        if (k == NUMERO_VOCI_SPAREGGIO)
            return errore_in(errore, dim,
                             "spareggio sconosciuto: %.*s (punti-scontri, differenza-scontri, fatti-scontri, "
                             "differenza, fatti, vinte o riapplica)",
                             static_cast<int>(l), p);
        // Refusing repeats also keeps letti.n within NUMERO_VOCI_SPAREGGIO.
        for (int j = 0; j < letti.n; j++)
            if (letti.voce[j] == k)
                return errore_in(errore, dim, "spareggio ripetuto: %s", voci[k].nome);
        letti.voce[letti.n++] = static_cast<VoceSpareggio>(k);
        if (!fine)
            break;
        p = fine + 1;
    }
    *s = letti;
    return true;
}

std::string regola_spareggi(const Spareggi& s)
{
    std::string r = "A pari punti: ";
    for (int k = 0; k < s.n; k++) {
        if (k > 0)
            r += ", poi ";
        r += voci[s.voce[k]].testo;
    }
    return r + "; ancora pari, l'ordine della classifica completa (media inglese).";
}
