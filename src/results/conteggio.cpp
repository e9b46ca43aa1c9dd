/*
 * Keeps the teams' records in step with the scores and handles the short text in which a match's
 * result is stored. Counting and reversing both run through applica, which changes the home and
 * the away row of the global table record together. To correct a score, the old one must be read
 * with leggi_risultato and reversed with the same points per win before the new one is counted.
 * Text from outside is checked by risultato_valido, while leggi_risultato only parses and reports
 * no error.
 */
#include "results/conteggio.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "state/stato.h"

namespace {

bool riga_valida(int k) { return k >= 0 && k < RIGHE_SQUADRE; }

// One score, applied with segno +1 or taken out with -1; both tables of the
// accounting in one place, so that the reversal can never drift from the count.
void applica(int casa, int ospite, int h, int a, int pv, int segno)
{
    // Both rows are checked before either is touched, so a team not found (-1 from trova_squadra)
    // leaves both records as they were, not one of them half counted.
    if (!riga_valida(casa) || !riga_valida(ospite))
        return;
    RecordSquadra& c = record[casa];
    RecordSquadra& o = record[ospite];
    int pc = h > a ? pv : h == a ? 1 : 0;  // points of the home side
    int po = h < a ? pv : h == a ? 1 : 0;  // points of the away side
    int vinta = h > a, pari = h == a, persa = h < a;

    auto add = [segno](int16_t& campo, int v) { campo = static_cast<int16_t>(campo + segno * v); };

    add(c.punti, pc);
    add(c.vinte, vinta);
    add(c.pareggiate, pari);
    add(c.perse, persa);
    add(c.giocate, 1);
    add(c.gol_fatti, h);
    add(c.gol_subiti, a);
    add(c.punti_casa, pc);
    add(c.vinte_casa, vinta);
    add(c.pareggiate_casa, pari);
    add(c.perse_casa, persa);
    add(c.giocate_casa, 1);
    add(c.fatti_casa, h);
    add(c.subiti_casa, a);
    // With 3 points for a win, a home win adds 0, a home draw -2 and a home defeat -3; on the away
    // side below, a win adds 2, a draw 0 and a defeat -1.
    add(c.media_inglese, pc - pv);  // par at home is a win

    // The away row mirrors the home one: its wins are the home defeats, and the goals swap places.
    add(o.punti, po);
    add(o.vinte, persa);
    add(o.pareggiate, pari);
    add(o.perse, vinta);
    add(o.giocate, 1);
    add(o.gol_fatti, a);
    add(o.gol_subiti, h);
    add(o.punti_fuori, po);
    add(o.vinte_fuori, persa);
    add(o.pareggiate_fuori, pari);
    add(o.perse_fuori, vinta);
    add(o.giocate_fuori, 1);
    add(o.fatti_fuori, a);
    add(o.subiti_fuori, h);
    add(o.media_inglese, po - 1);  // par away is a draw
}

// One or two digits, no leading zero; advances p past them.
bool gol_validi(const char*& p)
{
    if (!std::isdigit(static_cast<unsigned char>(p[0])))
        return false;
    if (p[0] == '0' && std::isdigit(static_cast<unsigned char>(p[1])))
        return false;
    p += std::isdigit(static_cast<unsigned char>(p[1])) ? 2 : 1;
    return true;
}

}  // namespace

int trova_squadra(const char* nome, int nsquadre)
{
    if (nsquadre > RIGHE_SQUADRE)
        nsquadre = RIGHE_SQUADRE;
    // The first row with the name wins; -1 means none, which applica ignores.
    for (int k = 0; k < nsquadre; k++)
        if (std::strncmp(squadre[k], nome, LUNG_NOME) == 0)
            return k;
    return -1;
}

void conta_risultato(int casa, int ospite, int gol_casa, int gol_ospite, int punti_vittoria)
{
    applica(casa, ospite, gol_casa, gol_ospite, punti_vittoria, +1);
}

void storna_risultato(int casa, int ospite, int gol_casa, int gol_ospite, int punti_vittoria)
{
    applica(casa, ospite, gol_casa, gol_ospite, punti_vittoria, -1);
}

void scrivi_risultato(char* entry, int gol_casa, int gol_ospite)
{
    std::snprintf(entry, LUNG_RISULTATO, "%d-%d", gol_casa, gol_ospite);
}

void leggi_risultato(const char* entry, int* gol_casa, int* gol_ospite)
{
    int h = 0, a = 0, i = 0;
    // Both loops stop at LUNG_RISULTATO, so an entry without a terminator is not overrun. "12-3"
    // gives 12 and 3; text that starts with a letter gives 0 and 0, so risultato_punteggio has to
    // tell a score from a marker first.
    for (; i < LUNG_RISULTATO && std::isdigit(static_cast<unsigned char>(entry[i])); i++)
        h = h * 10 + (entry[i] - '0');
    if (i < LUNG_RISULTATO && entry[i] == '-')
        for (i++; i < LUNG_RISULTATO && std::isdigit(static_cast<unsigned char>(entry[i])); i++)
            a = a * 10 + (entry[i] - '0');
    *gol_casa = h;
    *gol_ospite = a;
}

bool risultato_vuoto(const char* entry) { return entry[0] == 'V' || entry[0] == '\0'; }

bool risultato_punteggio(const char* entry) { return std::isdigit(static_cast<unsigned char>(entry[0])) != 0; }

bool risultato_valido(const char* token)
{
    if (std::strlen(token) >= LUNG_RISULTATO)
        return false;
    if (token[0] == 'V')
        return true;
    if (!std::strcmp(token, MARCA_NV) || !std::strcmp(token, MARCA_ANT) || !std::strcmp(token, MARCA_POS))
        return true;
    const char* p = token;
    // The order matters, as each test moves p on: for "10-2" it passes two digits, the dash and
    // one digit. In "1-123" a digit is left over, and the end test refuses it.
    if (!gol_validi(p) || *p++ != '-' || !gol_validi(p))
        return false;
    return *p == '\0';
}

int giornate_giocate(int r)
{
    if (r > MAX_GIORNATE)
        r = MAX_GIORNATE;
    int g = 0;
    // Counts from the first matchday and stops at the first gap; only the first match of each
    // matchday is looked at.
    while (g < r && !risultato_vuoto(risultati[g][0]))
        g++;
    return g;
}
