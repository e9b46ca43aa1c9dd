/*
 * Cuts the text into lines and gathers names and errors in one ElencoSquadre, without stopping at
 * a bad line. Each line is trimmed, converted by in_cp437 and compared with the names already
 * taken. Nothing is printed here: the caller judges errori and squadre.
 */
#include "genera/elenco_squadre.h"

#include <cstring>

namespace {

bool spazio(char c) { return c == ' ' || c == '\t'; }

// The line for a message: whole when short, else cut at a character.
void copia_per_messaggio(const char* s, size_t l, char* out, size_t dim)
{
    // Leaves room for the three dots and the terminator.
    size_t max = dim - 4;
    bool tagliato = l > max;
    if (tagliato) {
        l = max;
        // Steps back over UTF-8 continuation bytes, so that no character is cut in half.
        while (l > 0 && (static_cast<unsigned char>(s[l]) & 0xC0) == 0x80)
            l--;
    }
    std::memcpy(out, s, l);
    std::strcpy(out + l, tagliato ? "..." : "");
}

void aggiungi_errore(ElencoSquadre* e, int riga, const EsitoTesto& esito, int altra, const char* s, size_t l)
{
    if (e->errori < MAX_ERRORI_ELENCO) {
        ErroreElenco& x = e->errore[e->errori];
        x.riga = riga;
        x.esito = esito;
        x.altra_riga = altra;
        copia_per_messaggio(s, l, x.testo, sizeof x.testo);
    }
    e->errori++;
}

void una_riga(ElencoSquadre* e, int riga, const char* s, size_t l)
{
    while (l > 0 && spazio(*s)) {
        s++;
        l--;
    }
    while (l > 0 && spazio(s[l - 1]))
        l--;
    // A refused line uses up its row too, so squadre counts lines, even past MAX_SQUADRE.
    int k = e->squadre++;
    char nome[LUNG_NOME];
    EsitoTesto esito = in_cp437(s, l, LUNG_NOME - 1, nome);
    if (esito.codice != TESTO_OK) {
        aggiungi_errore(e, riga, esito, 0, s, l);
        return;
    }
    if (k >= MAX_SQUADRE)
        return;
    for (int i = 0; i < k; i++) {
        // A row with righe 0 belongs to a refused line and holds no name.
        if (e->righe[i] != 0 && std::memcmp(e->nomi[i], nome, LUNG_NOME) == 0) {
            esito.codice = ELENCO_DOPPIO;
            aggiungi_errore(e, riga, esito, e->righe[i], s, l);
            return;
        }
    }
    std::memcpy(e->nomi[k], nome, LUNG_NOME);
    e->righe[k] = riga;
}

}  // namespace

void leggi_elenco_squadre(const char* testo, size_t lunghezza, ElencoSquadre* e)
{
    std::memset(e, 0, sizeof *e);
    size_t i = 0;
    if (lunghezza >= 3 && std::memcmp(testo, "\xEF\xBB\xBF", 3) == 0)
        i = 3;
    int riga = 0;
    // A final newline opens no further line: "A\nB\n" gives two lines, while "A\n\n" gives "A" and
    // an empty one.
    while (i < lunghezza) {
        const char* fine = static_cast<const char*>(std::memchr(testo + i, '\n', lunghezza - i));
        size_t l = fine ? static_cast<size_t>(fine - (testo + i)) : lunghezza - i;
        size_t dopo = i + l + (fine ? 1 : 0);
        if (l > 0 && testo[i + l - 1] == '\r')
            l--;
        una_riga(e, ++riga, testo + i, l);
        i = dopo;
    }
}
