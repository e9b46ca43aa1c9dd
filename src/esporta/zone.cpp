/*
 * Turns the text of --zone into a table of position ranges and answers which range a position
 * falls in. leggi_zone takes the text one comma-separated item at a time, checks each against
 * those already accepted and keeps them sorted by first position. The names, labels and colours
 * all come from one array indexed by TipoZona, which the parser also searches to recognise a kind.
 */
#include "esporta/zone.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "comandi/riga_comando.h"

#include "state/stato.h"

namespace {

struct Tipo {
    const char* nome;
    const char* etichetta;
    const char* colore;
};

// Green and cyan up the table, brown and red down it, as the program's palette has them.
const Tipo tipi[NUMERO_TIPI_ZONA] = {
    {"promozione", "Promozione", "#00AA00"},
    {"playoff", "Play-off", "#00AAAA"},
    {"playout", "Play-out", "#AA5500"},
    {"retrocessione", "Retrocessione", "#AA0000"},
};

// A position from 1 to MAX_SQUADRE, its digits from p up to fine; 0 else.
int posizione(const char* p, const char* fine)
{
    // Two digits at most keep v within 99, so it cannot overflow; "0" and "00" come out as 0,
    // which means refused.
    if (fine == p || fine - p > 2)
        return 0;
    int v = 0;
    for (; p < fine; p++) {
        if (*p < '0' || *p > '9')
            return 0;
        v = v * 10 + (*p - '0');
    }
    return v <= MAX_SQUADRE ? v : 0;
}

}  // namespace

const char* nome_zona(TipoZona t) { return tipi[t].nome; }
const char* etichetta_zona(TipoZona t) { return tipi[t].etichetta; }
const char* colore_zona(TipoZona t) { return tipi[t].colore; }

bool leggi_zone(const char* testo, Zone* z, char* errore, std::size_t dim)
{
    // Built apart and copied out at the end, so a refused text leaves *z as it was.
    Zone lette{};
    for (const char* p = testo;;) {
        const char* fine = std::strchr(p, ',');
        if (!fine)
            fine = p + std::strlen(p);
        const char* due_punti = static_cast<const char*>(std::memchr(p, ':', static_cast<size_t>(fine - p)));
        int l = static_cast<int>(fine - p);
        int k = 0;
        // Lengths are compared first, so a mere beginning such as "play" does not pass for
        // "playoff".
        while (due_punti && k < NUMERO_TIPI_ZONA &&
               (std::strlen(tipi[k].nome) != static_cast<size_t>(due_punti - p) ||
                std::strncmp(tipi[k].nome, p, static_cast<size_t>(due_punti - p)) != 0))
            k++;
        // An empty item has no colon and ends here too, as after the last comma of
        // "promozione:1,".
        if (!due_punti || k == NUMERO_TIPI_ZONA)
            return errore_in(errore, dim,
                             "zona sconosciuta: %.*s (promozione, playoff, playout o retrocessione, con le "
                             "posizioni: retrocessione:17-20)",
                             l, p);
        const char* trattino =
            static_cast<const char*>(std::memchr(due_punti, '-', static_cast<size_t>(fine - due_punti)));
        int da = posizione(due_punti + 1, trattino ? trattino : fine);
        int a = trattino ? posizione(trattino + 1, fine) : da;
        // A missing or bad last position gives a = 0, below any valid da, so "17-" is refused
        // along with "5-2".
        if (da == 0 || a < da)
            return errore_in(errore, dim,
                             "posizioni non valide nella zona %.*s (da 1 a %d, la prima non dopo l'ultima)", l, p,
                             MAX_SQUADRE);
        for (int j = 0; j < lette.n; j++) {
            const Zona& x = lette.zona[j];
            // Refusing a repeated kind also keeps n within NUMERO_TIPI_ZONA, the size of the
            // array.
            if (x.tipo == k)
                return errore_in(errore, dim, "zona ripetuta: %s", tipi[k].nome);
            // Two ranges meet when each starts no later than the other ends: 2-5 and 5-8 share 5.
            if (da <= x.a && x.da <= a)
                return errore_in(errore, dim, "le zone %s e %s hanno posizioni in comune", tipi[x.tipo].nome,
                                 tipi[k].nome);
        }
        int j = lette.n++;
        // Later zones shift up to make room: after "retrocessione:17-20", "promozione:1" moves it
        // to the second place.
        while (j > 0 && lette.zona[j - 1].da > da) {
            lette.zona[j] = lette.zona[j - 1];
            j--;
        }
        lette.zona[j] = {static_cast<TipoZona>(k), da, a};
        if (!*fine)
            break;
        p = fine + 1;
    }
    *z = lette;
    return true;
}

const Zona* zona_di(const Zone& z, int posizione)
{
    for (int k = 0; k < z.n; k++)
        if (posizione >= z.zona[k].da && posizione <= z.zona[k].a)
            return &z.zona[k];
    return nullptr;
}
