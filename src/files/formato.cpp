#include "files/formato.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "rules/conteggio.h"
#include "rules/forma.h"

namespace {

// Text files from the old machines may end with Ctrl-Z; their runtime stopped
// reading there, and so do we.
constexpr unsigned char FINE_TESTO_DOS = 0x1A;
constexpr int FINE = -1;

// The counter a championship's results never decide: the highlighted team.
constexpr int CONTATORE_EVIDENZA = 8;

struct Testo {
    const unsigned char* p;
    std::size_t n;
    std::size_t i;
};

int prossimo(Testo& t)
{
    if (t.i >= t.n || t.p[t.i] == FINE_TESTO_DOS)
        return FINE;  // and Ctrl-Z ends every later read too
    return t.p[t.i++];
}

bool spazio(int c) { return c != FINE && std::isspace(c); }

// The next blank-separated token into s (room for cap - 1 bytes and the NUL).
// Its length, 0 at the end of the text, -1 for a token that cannot be one of
// ours: longer than the room, or holding a NUL.
int token(Testo& t, char* s, int cap)
{
    int c = prossimo(t);
    while (spazio(c))
        c = prossimo(t);
    int n = 0;
    for (; c != FINE && !spazio(c); c = prossimo(t)) {
        if (n == cap - 1 || c == '\0')
            return -1;
        s[n++] = static_cast<char>(c);
    }
    s[n] = '\0';
    return n;
}

// A decimal number as written by "%d" (a sign allowed), within min .. max.
bool numero(Testo& t, int min, int max, int16_t* v)
{
    char s[8];
    int n = token(t, s, sizeof s);
    if (n <= 0)
        return false;
    int i = s[0] == '-' || s[0] == '+';
    if (i == n)
        return false;
    long x = 0;
    for (int k = i; k < n; k++) {
        if (!std::isdigit(static_cast<unsigned char>(s[k])))
            return false;
        x = x * 10 + (s[k] - '0');
    }
    if (s[0] == '-')
        x = -x;
    if (x < min || x > max)
        return false;
    *v = static_cast<int16_t>(x);
    return true;
}

std::size_t lunghezza(const char* campo, std::size_t max)
{
    const void* z = std::memchr(campo, '\0', max);
    return z ? static_cast<std::size_t>(static_cast<const char*>(z) - campo) : max;
}

// A name field must end within its 21 bytes, or every reader of the name would
// run on into the next field.
bool nome_chiuso(const char* campo) { return std::memchr(campo, '\0', LUNG_NOME) != nullptr; }

// The row of the team of this name, or -1: the first of the name, the one
// every screen finds too.
int squadra_di(const CampionatoLetto* c, const char* campo)
{
    for (int k = 0; k < c->nsquadre; k++)
        if (std::strncmp(c->squadre[k], campo, LUNG_NOME) == 0)
            return k;
    return -1;
}

int16_t parola(const unsigned char* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8)); }

bool squadre_valide(int nsquadre) { return nsquadre >= 1 && nsquadre <= MAX_SQUADRE; }

int prima_del_ritorno(int ngiornate, int r) { return (ngiornate < r - 1 ? ngiornate : r - 1) + 1; }

// A stored round: every name one of the teams (an empty one too, when a team
// has no name), and the first home name not empty, since a stored round is a
// defined one and saving it again must keep it.
bool giornata_valida(CampionatoLetto* c, int g, const unsigned char* p, int m_max)
{
    for (int m = 0; m < m_max; m++) {
        for (int lato = 0; lato < 2; lato++, p += LUNG_NOME) {
            char* cella = c->matrice[g][m][lato];
            std::memcpy(cella, p, LUNG_NOME);
            if (!nome_chiuso(cella) || squadra_di(c, cella) < 0)
                return false;
        }
    }
    return c->matrice[g][0][0][0] != '\0';
}

// The load takes rounds 0 to ngiornate, never beyond R - 1, and stops
// quietly where the file ends. Whole rounds stored after them (confirmed in
// an entry that the old program then forgot in ngiornate) are taken too.
// Every byte after the names is a whole stored round: no writer leaves
// anything else behind (each writes a file afresh, of its exact size), so
// bytes that are no round are a file that is not the calendar it says.
bool leggi_cal(const FileLetto& f, CampionatoLetto* c)
{
    int n = c->nsquadre;
    std::size_t testa = static_cast<std::size_t>(LUNG_NOME) * static_cast<std::size_t>(n + 1);
    if (f.dim < testa)
        return false;
    const unsigned char* p = f.dati;
    std::memcpy(c->squ_vis, p, LUNG_NOME);
    p += LUNG_NOME;
    if (!nome_chiuso(c->squ_vis))
        return false;
    for (int i = 0; i < n; i++, p += LUNG_NOME) {
        std::memcpy(c->squadre[i], p, LUNG_NOME);
        if (!nome_chiuso(c->squadre[i]))
            return false;
    }
    // The highlighted name is team 1's when it is chosen and follows team
    // 1 through the review; no name changes once the calendar is entered.
    if (std::strncmp(c->squ_vis, NESSUNA_EVIDENZA, LUNG_NOME) != 0 && squadra_di(c, c->squ_vis) < 0)
        return false;
    c->giornate_lette = 0;
    int r = giornate_totali(n);
    int m_max = incontri_per_giornata(n);
    std::size_t resto = f.dim - testa;
    if (m_max == 0)
        return resto == 0;
    std::size_t dim_giornata = 2u * LUNG_NOME * static_cast<std::size_t>(m_max);
    for (int g = 0; resto > 0; g++, p += dim_giornata, resto -= dim_giornata) {
        if (g == r || resto < dim_giornata || !giornata_valida(c, g, p, m_max))
            return false;
        c->giornate_lette = g + 1;
    }
    if (c->giornate_lette - 1 > c->ngiornate)
        c->ngiornate = static_cast<int16_t>(c->giornate_lette - 1);
    return true;
}

// The results of the rounds the load takes, M tokens a round; a text that
// runs out leaves the rest empty. The rounds after them are read too: the
// writers put a token there for every match, an empty one (what the reset
// left, "V" and the bytes of an older score), and those tokens are kept as
// they stand, so that the championship saves back to the same bytes
// whatever was in memory before. Nothing may follow the last round's.
bool leggi_risultati(Testo& t, CampionatoLetto* c)
{
    int m_max = incontri_per_giornata(c->nsquadre);
    int r = giornate_totali(c->nsquadre);
    int giornate = prima_del_ritorno(c->ngiornate, r);
    c->giornate_risultati = giornate;
    c->risultati_letti = 0;
    for (int g = 0; g < r; g++)
        for (int m = 0; m < m_max; m++)
            std::strcpy(c->risultati[g][m], "V");
    char s[LUNG_RISULTATO];
    for (int g = 0; g < r; g++) {
        for (int m = 0; m < m_max; m++) {
            int n = token(t, s, sizeof s);
            if (n == 0)
                return true;
            if (n < 0 || !risultato_valido(s) || (g >= giornate && !risultato_vuoto(s)))
                return false;
            std::memcpy(c->risultati[g][m], s, static_cast<std::size_t>(n) + 1);
            c->risultati_letti++;
        }
    }
    return token(t, s, sizeof s) == 0;
}

// Exactly the records of the teams; the highlighted flag is 1 or 0, as the
// set-up sets it and nothing else ever changes it.
bool leggi_rec(const FileLetto& f, CampionatoLetto* c)
{
    if (f.dim != DIM_RECORD * static_cast<std::size_t>(c->nsquadre))
        return false;
    const unsigned char* p = f.dati;
    for (int i = 0; i < c->nsquadre; i++) {
        RecordSquadra& r = c->record[i];
        std::memcpy(r.nome, p, LUNG_NOME);
        p += LUNG_NOME;
        if (!nome_chiuso(r.nome))
            return false;
        for (int k = 0; k < CONTATORI_RECORD; k++, p += 2)
            scrivi_contatore(r, k, parola(p));
        if (r.evidenza != 0 && r.evidenza != 1)
            return false;
    }
    return true;
}

bool record_delle_squadre(const CampionatoLetto* c)
{
    for (int i = 0; i < c->nsquadre; i++)
        if (std::strncmp(c->record[i].nome, c->squadre[i], LUNG_NOME) != 0)
            return false;
    return true;
}

// Results only where the calendar has its matches.
bool risultati_nel_calendario(const CampionatoLetto* c)
{
    int m_max = incontri_per_giornata(c->nsquadre);
    for (int g = c->giornate_lette; g < c->giornate_risultati; g++)
        for (int m = 0; m < m_max; m++)
            if (c->risultati[g][m][0] != 'V')
                return false;
    return true;
}

// Every counter as the stored scores count it, the points at most that.
// Two teams of one name (the earlier set-up took them) are one team to the
// accounting: each score went to whichever of them the last ordering had
// put first, so only the sum of their records is known.
bool conti_tornano(const CampionatoLetto* c)
{
    static RecordSquadra conti[MAX_SQUADRE];
    int n = c->nsquadre;
    riconta(conti, n, c->squadre, c->matrice, c->risultati, c->giornate_lette, c->punti_vittoria);
    for (int i = 0; i < n; i++) {
        if (squadra_di(c, c->squadre[i]) != i)
            continue;  // in the sum of the first of its name
        for (int k = 0; k < CONTATORI_RECORD; k++) {
            if (k == CONTATORE_EVIDENZA)
                continue;
            int salvato = 0;
            for (int j = i; j < n; j++)
                if (std::strncmp(c->squadre[j], c->squadre[i], LUNG_NOME) == 0)
                    salvato += leggi_contatore(c->record[j], k);
            int contato = leggi_contatore(conti[i], k);
            if (k == 0 ? salvato > contato : salvato != contato)
                return false;
        }
    }
    return true;
}

struct Uscita {
    unsigned char* p;
    std::size_t cap, n;
    bool piena;
};

void metti(Uscita& u, const void* dati, std::size_t n)
{
    if (u.n + n > u.cap) {
        u.piena = true;
        return;
    }
    std::memcpy(u.p + u.n, dati, n);
    u.n += n;
}

std::size_t lunghezza_scritta(const Uscita& u) { return u.piena ? 0 : u.n; }

}  // namespace

int leggi_campionato(const FileLetto parti[3], CampionatoLetto* c, int* parte)
{
    Testo rsl{parti[PARTE_RSL].dati, parti[PARTE_RSL].dim, 0};
    *parte = PARTE_RSL;
    if (parti[PARTE_RSL].dim > LETTURA_MAX_RSL || !numero(rsl, 1, MAX_SQUADRE, &c->nsquadre) ||
        !numero(rsl, 2, 15, &c->punti_vittoria) || !numero(rsl, 0, giornate_totali(c->nsquadre), &c->ngiornate))
        return LETTURA_NON_VALIDA;
    *parte = PARTE_CAL;
    if (!leggi_cal(parti[PARTE_CAL], c))
        return LETTURA_NON_VALIDA;
    *parte = PARTE_RSL;
    if (!leggi_risultati(rsl, c) || !risultati_nel_calendario(c))
        return LETTURA_NON_VALIDA;
    *parte = PARTE_REC;
    if (!leggi_rec(parti[PARTE_REC], c) || !record_delle_squadre(c))
        return LETTURA_NON_VALIDA;
    if (!conti_tornano(c)) {
        // Results that stop before the calendar does: the text was cut.
        if (c->risultati_letti < c->giornate_lette * incontri_per_giornata(c->nsquadre))
            *parte = PARTE_RSL;
        return LETTURA_NON_VALIDA;
    }
    return LETTURA_OK;
}

int squadra_omonima(const char squadre_[][LUNG_NOME], int nsquadre)
{
    for (int i = 0; i < nsquadre; i++)
        for (int j = 0; j < i; j++)
            if (std::strncmp(squadre_[i], squadre_[j], LUNG_NOME) == 0)
                return i;
    return -1;
}

void adotta_campionato(const CampionatoLetto* c, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria)
{
    iniz();
    int n = c->nsquadre;
    int m_max = incontri_per_giornata(n);
    *nsquadre = c->nsquadre;
    *ngiornate = c->ngiornate;
    *punti_vittoria = c->punti_vittoria;
    // Every result of the calendar's rounds, those the text did not hold
    // as the empty "V": none keeps what an earlier championship left there.
    for (int g = 0; g < giornate_totali(n); g++)
        for (int m = 0; m < m_max; m++)
            std::memcpy(risultati[g][m], c->risultati[g][m], std::strlen(c->risultati[g][m]) + 1);
    std::memcpy(squ_vis, c->squ_vis, LUNG_NOME);
    for (int i = 0; i < n; i++)
        std::memcpy(squadre[i], c->squadre[i], LUNG_NOME);
    for (int g = 0; g < c->giornate_lette; g++)
        std::memcpy(matrice[g], c->matrice[g], sizeof c->matrice[g][0] * static_cast<std::size_t>(m_max));
    for (int i = 0; i < n; i++)
        record[i] = c->record[i];
}

std::size_t scrivi_rsl(unsigned char* buf, std::size_t cap, int nsquadre, int ngiornate, int punti_vittoria)
{
    if (!squadre_valide(nsquadre))
        return 0;
    Uscita u{buf, cap, 0, false};
    char testa[40];
    int l = std::snprintf(testa, sizeof testa, "%d %d\r\n%d\r\n", nsquadre, punti_vittoria, ngiornate);
    metti(u, testa, static_cast<std::size_t>(l));
    int r = giornate_totali(nsquadre);
    int m_max = incontri_per_giornata(nsquadre);
    for (int g = 0; g < r; g++) {
        for (int m = 0; m < m_max; m++) {
            const char* t = risultati[g][m];
            // Every slot yields one token, so that the reader finds each one in its place.
            if (t[0] == '\0')
                t = "V";
            metti(u, t, lunghezza(t, LUNG_RISULTATO));
            metti(u, "\r\n", 2);
        }
    }
    return lunghezza_scritta(u);
}

std::size_t scrivi_cal(unsigned char* buf, std::size_t cap, int nsquadre)
{
    if (!squadre_valide(nsquadre))
        return 0;
    Uscita u{buf, cap, 0, false};
    metti(u, squ_vis, LUNG_NOME);
    for (int i = 0; i < nsquadre; i++)
        metti(u, squadre[i], LUNG_NOME);
    int r = giornate_totali(nsquadre);
    int m_max = incontri_per_giornata(nsquadre);
    for (int g = 0; g < r; g++)
        if (giornata_definita(g))
            for (int m = 0; m < m_max; m++)
                metti(u, matrice[g][m], 2 * LUNG_NOME);
    return lunghezza_scritta(u);
}

std::size_t scrivi_rec(unsigned char* buf, std::size_t cap, int nsquadre)
{
    if (!squadre_valide(nsquadre))
        return 0;
    Uscita u{buf, cap, 0, false};
    for (int i = 0; i < nsquadre; i++) {
        metti(u, record[i].nome, LUNG_NOME);
        for (int k = 0; k < CONTATORI_RECORD; k++) {
            uint16_t v = static_cast<uint16_t>(leggi_contatore(record[i], k));
            unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
            metti(u, b, 2);
        }
    }
    return lunghezza_scritta(u);
}
