#include "files/formato.h"

#include <cctype>
#include <cstring>

#include "calendar/forma.h"
#include "results/conteggio.h"

namespace {

// Text files from the old machines may end with Ctrl-Z; their runtime stopped
// reading there, and so do we.
constexpr int FINE_TESTO_DOS = 0x1A;

bool spazio(int c) { return c != EOF && std::isspace(static_cast<unsigned char>(c)); }

bool fine(int c) { return c == EOF || c == FINE_TESTO_DOS; }

// The next blank-separated token into t (room for cap - 1 bytes and the NUL).
// Its length, 0 at the end of the file, -1 for a token that cannot be one of
// ours: longer than the room, or holding a NUL.
int token(std::FILE* f, char* t, int cap)
{
    int c = std::getc(f);
    while (spazio(c))
        c = std::getc(f);
    int n = 0;
    for (; !fine(c) && !spazio(c); c = std::getc(f)) {
        if (n == cap - 1 || c == '\0')
            return -1;
        t[n++] = static_cast<char>(c);
    }
    if (c == FINE_TESTO_DOS)
        std::ungetc(c, f);  // and it ends every later read too
    t[n] = '\0';
    return n;
}

// A decimal number as written by "%d" (a sign allowed), within min .. max.
bool numero(std::FILE* f, int min, int max, int16_t* v)
{
    char t[8];
    int n = token(f, t, sizeof t);
    if (n <= 0)
        return false;
    int i = t[0] == '-' || t[0] == '+';
    if (i == n)
        return false;
    long x = 0;
    for (int k = i; k < n; k++) {
        if (!std::isdigit(static_cast<unsigned char>(t[k])))
            return false;
        x = x * 10 + (t[k] - '0');
    }
    if (t[0] == '-')
        x = -x;
    if (x < min || x > max)
        return false;
    *v = static_cast<int16_t>(x);
    return true;
}

// The whole file into buf, at most cap bytes; -1 when it holds more.
long leggi_tutto(std::FILE* f, unsigned char* buf, long cap)
{
    long n = 0;
    for (;;) {
        size_t k = std::fread(buf + n, 1, static_cast<size_t>(cap + 1 - n), f);
        n += static_cast<long>(k);
        if (k == 0 || n > cap)
            break;
    }
    return n > cap ? -1 : n;
}

size_t lunghezza(const char* campo, size_t max)
{
    const void* z = std::memchr(campo, '\0', max);
    return z ? static_cast<size_t>(static_cast<const char*>(z) - campo) : max;
}

// A name field must end within its 21 bytes, or every reader of the name would
// run on into the next field.
bool nome_chiuso(const char* campo) { return std::memchr(campo, '\0', LUNG_NOME) != nullptr; }

// Calendar names are copies of team names. An empty one cannot be: a stored
// round is a defined one, and saving it again would drop it and shift the
// rounds after it.
bool nome_di_squadra(const CampionatoLetto* c, const char* campo)
{
    if (campo[0] == '\0')
        return false;
    for (int k = 0; k < c->nsquadre; k++)
        if (std::strncmp(c->squadre[k], campo, LUNG_NOME) == 0)
            return true;
    return false;
}

int16_t parola(const unsigned char* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8)); }

bool scrivi(std::FILE* f, const void* p, size_t n) { return std::fwrite(p, 1, n, f) == n; }

bool squadre_valide(int nsquadre) { return nsquadre >= 1 && nsquadre <= MAX_SQUADRE; }

unsigned char buffer_cal[DIM_MAX_CAL + 1];
unsigned char buffer_rec[DIM_MAX_REC + 1];

}  // namespace

int leggi_rsl(std::FILE* f, CampionatoLetto* c)
{
    c->giornate_lette = 0;
    c->risultati_letti = 0;
    if (!numero(f, 1, MAX_SQUADRE, &c->nsquadre) || !numero(f, 2, 15, &c->punti_vittoria))
        return LETTURA_NON_VALIDA;
    int r = giornate_totali(c->nsquadre);
    int m_max = incontri_per_giornata(c->nsquadre);
    if (!numero(f, 0, r, &c->ngiornate))
        return LETTURA_NON_VALIDA;
    // Never a round R, even when the calendar is complete and ngiornate is R.
    int giornate = (c->ngiornate < r - 1 ? c->ngiornate : r - 1) + 1;
    char t[LUNG_RISULTATO];
    for (int g = 0; g < giornate; g++) {
        for (int m = 0; m < m_max; m++) {
            int n = token(f, t, sizeof t);
            if (n == 0)  // a short file leaves the remaining results empty
                return LETTURA_OK;
            if (n < 0 || !risultato_valido(t))
                return LETTURA_NON_VALIDA;
            std::memcpy(c->risultati[g][m], t, static_cast<size_t>(n) + 1);
            c->risultati_letti++;
        }
    }
    return LETTURA_OK;
}

int leggi_cal(std::FILE* f, CampionatoLetto* c)
{
    long dim = leggi_tutto(f, buffer_cal, DIM_MAX_CAL);
    int n = c->nsquadre;
    long testa = static_cast<long>(LUNG_NOME) * (n + 1);
    if (dim < testa)
        return LETTURA_NON_VALIDA;
    int r = giornate_totali(n);
    int m_max = incontri_per_giornata(n);
    long dim_giornata = 2L * LUNG_NOME * m_max;
    // Only defined rounds are stored, and never more than R of them.
    long d = 0;
    if (dim_giornata == 0) {
        if (dim != testa)
            return LETTURA_NON_VALIDA;
    } else {
        if ((dim - testa) % dim_giornata != 0)
            return LETTURA_NON_VALIDA;
        d = (dim - testa) / dim_giornata;
        if (d > r)
            return LETTURA_NON_VALIDA;
    }
    const unsigned char* p = buffer_cal;
    std::memcpy(c->squ_vis, p, LUNG_NOME);
    p += LUNG_NOME;
    if (!nome_chiuso(c->squ_vis))
        return LETTURA_NON_VALIDA;
    for (int i = 0; i < n; i++, p += LUNG_NOME) {
        std::memcpy(c->squadre[i], p, LUNG_NOME);
        if (!nome_chiuso(c->squadre[i]))
            return LETTURA_NON_VALIDA;
    }
    // The load takes rounds 0 to ngiornate, never beyond R - 1. A round stored
    // after them (entered but left out of ngiornate when the entry was broken
    // off) is ignored, as it always was.
    long prese = (c->ngiornate < r - 1 ? c->ngiornate : r - 1) + 1;
    c->giornate_lette = static_cast<int>(d < prese ? d : prese);
    for (int g = 0; g < c->giornate_lette; g++) {
        for (int m = 0; m < m_max; m++) {
            for (int lato = 0; lato < 2; lato++, p += LUNG_NOME) {
                std::memcpy(c->matrice[g][m][lato], p, LUNG_NOME);
                if (!nome_di_squadra(c, c->matrice[g][m][lato]))
                    return LETTURA_NON_VALIDA;
            }
        }
    }
    return LETTURA_OK;
}

int leggi_rec(std::FILE* f, CampionatoLetto* c)
{
    long dim = leggi_tutto(f, buffer_rec, DIM_MAX_REC);
    if (dim != static_cast<long>(DIM_RECORD) * c->nsquadre)
        return LETTURA_NON_VALIDA;
    const unsigned char* p = buffer_rec;
    for (int i = 0; i < c->nsquadre; i++) {
        RecordSquadra& r = c->record[i];
        std::memcpy(r.nome, p, LUNG_NOME);
        p += LUNG_NOME;
        if (!nome_chiuso(r.nome))
            return LETTURA_NON_VALIDA;
        for (int k = 0; k < CONTATORI_RECORD; k++, p += 2)
            scrivi_contatore(r, k, parola(p));
    }
    return LETTURA_OK;
}

void adotta_campionato(const CampionatoLetto* c, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria)
{
    iniz();
    int n = c->nsquadre;
    int m_max = incontri_per_giornata(n);
    *nsquadre = c->nsquadre;
    *ngiornate = c->ngiornate;
    *punti_vittoria = c->punti_vittoria;
    for (int k = 0; k < c->risultati_letti; k++) {
        const char* t = c->risultati[k / m_max][k % m_max];
        std::memcpy(risultati[k / m_max][k % m_max], t, std::strlen(t) + 1);
    }
    std::memcpy(squ_vis, c->squ_vis, LUNG_NOME);
    for (int i = 0; i < n; i++)
        std::memcpy(squadre[i], c->squadre[i], LUNG_NOME);
    for (int g = 0; g < c->giornate_lette; g++)
        std::memcpy(matrice[g], c->matrice[g], sizeof c->matrice[g][0] * static_cast<size_t>(m_max));
    for (int i = 0; i < n; i++)
        record[i] = c->record[i];
}

int scrivi_rsl(std::FILE* f, int nsquadre, int ngiornate, int punti_vittoria)
{
    if (!squadre_valide(nsquadre))
        return -1;
    std::fprintf(f, "%d %d\r\n%d\r\n", nsquadre, punti_vittoria, ngiornate);
    int r = giornate_totali(nsquadre);
    int m_max = incontri_per_giornata(nsquadre);
    for (int g = 0; g < r; g++) {
        for (int m = 0; m < m_max; m++) {
            const char* t = risultati[g][m];
            // Every slot yields one token, so that the reader finds each one in its place.
            if (t[0] == '\0')
                t = "V";
            scrivi(f, t, lunghezza(t, LUNG_RISULTATO));
            scrivi(f, "\r\n", 2);
        }
    }
    return std::ferror(f) ? -1 : 0;
}

int scrivi_cal(std::FILE* f, int nsquadre)
{
    if (!squadre_valide(nsquadre))
        return -1;
    scrivi(f, squ_vis, LUNG_NOME);
    for (int i = 0; i < nsquadre; i++)
        scrivi(f, squadre[i], LUNG_NOME);
    int r = giornate_totali(nsquadre);
    int m_max = incontri_per_giornata(nsquadre);
    for (int g = 0; g < r; g++)
        if (giornata_definita(g))
            for (int m = 0; m < m_max; m++)
                scrivi(f, matrice[g][m], 2 * LUNG_NOME);
    return std::ferror(f) ? -1 : 0;
}

int scrivi_rec(std::FILE* f, int nsquadre)
{
    if (!squadre_valide(nsquadre))
        return -1;
    for (int i = 0; i < nsquadre; i++) {
        scrivi(f, record[i].nome, LUNG_NOME);
        for (int k = 0; k < CONTATORI_RECORD; k++) {
            uint16_t v = static_cast<uint16_t>(leggi_contatore(record[i], k));
            unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
            scrivi(f, b, 2);
        }
    }
    return std::ferror(f) ? -1 : 0;
}
