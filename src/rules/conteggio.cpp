/*
 * Turns result entries into team statistics and checks how those entries are written. A score is
 * parsed into two goal counts, its teams are looked up by name, and one routine adds the match to
 * both records or takes it out again. Single updates and ricalcola work on the global record
 * table, whose rows must line up with squadre; riconta does the same sums in a table supplied by
 * the caller. Entries that do not begin with a digit add nothing to the counts.
 */
#include "rules/conteggio.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "rules/forma.h"
#include "state/stato.h"

namespace {

// The counter a championship's results never decide: the highlighted team.
constexpr int CONTATORE_EVIDENZA = 8;

// One score, applied with segno +1 or taken out with -1; both tables of the
// accounting in one place, so that the reversal can never drift from the count.
void applica(RecordSquadra* tabella, int righe, int casa, int ospite, int h, int a, int pv, int segno)
{
    // A name that was not found arrives here as -1, and the whole match is then dropped, not just
    // the missing side.
    if (casa < 0 || casa >= righe || ospite < 0 || ospite >= righe)
        return;
    RecordSquadra& c = tabella[casa];
    RecordSquadra& o = tabella[ospite];
    // With pv 3, a 2-1 gives pc 3 and po 0, and a 1-1 gives 1 to each.
    int pc = h > a ? pv : h == a ? 1 : 0;  // points of the home side
    int po = h < a ? pv : h == a ? 1 : 0;  // points of the away side
    int vinta = h > a, pari = h == a, persa = h < a;

    // The record is packed (state/stato.h): its fields are read and written
    // by value, never bound to references.
    auto piu = [segno](int16_t campo, int v) { return static_cast<int16_t>(campo + segno * v); };

    c.punti = piu(c.punti, pc);
    c.vinte = piu(c.vinte, vinta);
    c.pareggiate = piu(c.pareggiate, pari);
    c.perse = piu(c.perse, persa);
    c.giocate = piu(c.giocate, 1);
    c.gol_fatti = piu(c.gol_fatti, h);
    c.gol_subiti = piu(c.gol_subiti, a);
    c.punti_casa = piu(c.punti_casa, pc);
    c.vinte_casa = piu(c.vinte_casa, vinta);
    c.pareggiate_casa = piu(c.pareggiate_casa, pari);
    c.perse_casa = piu(c.perse_casa, persa);
    c.giocate_casa = piu(c.giocate_casa, 1);
    c.fatti_casa = piu(c.fatti_casa, h);
    c.subiti_casa = piu(c.subiti_casa, a);
    // With pv 3 a home win adds 0, a draw -2 and a defeat -3.
    c.media_inglese = piu(c.media_inglese, pc - pv);  // par at home is a win

    o.punti = piu(o.punti, po);
    // The flags are seen from the home side, so its defeat is the away team's win.
    o.vinte = piu(o.vinte, persa);
    o.pareggiate = piu(o.pareggiate, pari);
    o.perse = piu(o.perse, vinta);
    o.giocate = piu(o.giocate, 1);
    o.gol_fatti = piu(o.gol_fatti, a);
    o.gol_subiti = piu(o.gol_subiti, h);
    o.punti_fuori = piu(o.punti_fuori, po);
    o.vinte_fuori = piu(o.vinte_fuori, persa);
    o.pareggiate_fuori = piu(o.pareggiate_fuori, pari);
    o.perse_fuori = piu(o.perse_fuori, vinta);
    o.giocate_fuori = piu(o.giocate_fuori, 1);
    o.fatti_fuori = piu(o.fatti_fuori, a);
    o.subiti_fuori = piu(o.subiti_fuori, h);
    // With pv 3 an away win adds 2, a draw 0 and a defeat -1.
    o.media_inglese = piu(o.media_inglese, po - 1);  // par away is a draw
}

// One or two digits, no leading zero; advances p past them.
bool gol_validi(const char*& p)
{
    if (!std::isdigit(static_cast<unsigned char>(p[0])))
        return false;
    // A lone 0 passes, but 05 does not. Reading p[1] is within the text because p[0] is a digit
    // and so not the terminator.
    if (p[0] == '0' && std::isdigit(static_cast<unsigned char>(p[1])))
        return false;
    p += std::isdigit(static_cast<unsigned char>(p[1])) ? 2 : 1;
    return true;
}

int riga_del_nome(const char nomi[][LUNG_NOME], int n, const char* nome)
{
    // The comparison stops at LUNG_NOME bytes, so a name filling its field needs no terminator. Of
    // two equal names the first row wins.
    for (int k = 0; k < n; k++)
        if (std::strncmp(nomi[k], nome, LUNG_NOME) == 0)
            return k;
    return -1;
}

}  // namespace

int trova_squadra(const char* nome, int nsquadre)
{
    return riga_del_nome(squadre, nsquadre > RIGHE_SQUADRE ? RIGHE_SQUADRE : nsquadre, nome);
}

void conta_risultato(int casa, int ospite, int gol_casa, int gol_ospite, int punti_vittoria)
{
    applica(record, RIGHE_SQUADRE, casa, ospite, gol_casa, gol_ospite, punti_vittoria, +1);
}

void storna_risultato(int casa, int ospite, int gol_casa, int gol_ospite, int punti_vittoria)
{
    // Same arguments with the opposite sign: punti_vittoria must be the value used when the score
    // was counted, or points and English average will not return to what they were.
    applica(record, RIGHE_SQUADRE, casa, ospite, gol_casa, gol_ospite, punti_vittoria, -1);
}

void riconta(RecordSquadra* conti, int nsquadre, const char nomi[][LUNG_NOME],
             const char calendario[][MAX_INCONTRI][2][LUNG_NOME], const char esiti[][MAX_INCONTRI][LUNG_RISULTATO],
             int giornate, int punti_vittoria)
{
    // Only the counted fields are filled afterwards; everything else in conti, names included,
    // stays zero.
    std::memset(conti, 0, sizeof *conti * static_cast<std::size_t>(nsquadre));
    int m_max = incontri_per_giornata(nsquadre);
    for (int g = 0; g < giornate; g++) {
        for (int m = 0; m < m_max; m++) {
            const char* t = esiti[g][m];
            if (!risultato_punteggio(t))
                continue;
            int h, a;
            leggi_risultato(t, &h, &a);
            applica(conti, nsquadre, riga_del_nome(nomi, nsquadre, calendario[g][m][0]),
                    riga_del_nome(nomi, nsquadre, calendario[g][m][1]), h, a, punti_vittoria, +1);
        }
    }
}

void ricalcola(int nsquadre, int punti_vittoria, int ultima, const bool* in_gruppo)
{
    for (int i = 0; i < nsquadre; i++) {
        // The flag is read before the loop, which writes every counter of the row, and is then
        // written back in its own place.
        int16_t evidenza = record[i].evidenza;
        for (int k = 0; k < CONTATORI_RECORD; k++)
            scrivi_contatore(record[i], k, k == CONTATORE_EVIDENZA ? evidenza : 0);
    }
    int r = giornate_totali(nsquadre);
    int incontri = incontri_per_giornata(nsquadre);
    // ultima is a round index and is included: 0 counts the first round, and a negative value
    // leaves the counters at zero.
    for (int g = 0; g <= ultima && g < r && g < MAX_GIORNATE; g++) {
        if (!giornata_definita(g))
            continue;
        for (int m = 0; m < incontri && m < MAX_INCONTRI; m++) {
            if (!risultato_punteggio(risultati[g][m]))
                continue;
            int casa = trova_squadra(matrice[g][m][0], nsquadre);
            int ospite = trova_squadra(matrice[g][m][1], nsquadre);
            // The tests for -1 come first because casa and ospite index in_gruppo. A null
            // in_gruppo lets every match between known teams through.
            if (casa < 0 || ospite < 0 || (in_gruppo && (!in_gruppo[casa] || !in_gruppo[ospite])))
                continue;
            int h, a;
            leggi_risultato(risultati[g][m], &h, &a);
            conta_risultato(casa, ospite, h, a, punti_vittoria);
        }
    }
}

void scrivi_risultato(char* entry, int gol_casa, int gol_ospite)
{
    // The size limit keeps the text and its terminator inside the entry; a longer score would be
    // cut short.
    std::snprintf(entry, LUNG_RISULTATO, "%d-%d", gol_casa, gol_ospite);
}

void leggi_risultato(const char* entry, int* gol_casa, int* gol_ospite)
{
    // In 10-0 the home count goes 1, then 1 * 10 + 0 = 10. Without a dash the away goals stay 0,
    // and the bounds stop the scan even if the entry has no terminator.
    int h = 0, a = 0, i = 0;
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
    // A text of exactly LUNG_RISULTATO characters is refused too, as the entry also needs room for
    // its terminator.
    if (std::strlen(token) >= LUNG_RISULTATO)
        return false;
    if (token[0] == 'V')
        return true;
    if (!std::strcmp(token, MARCA_NV) || !std::strcmp(token, MARCA_ANT) || !std::strcmp(token, MARCA_POS))
        return true;
    const char* p = token;
    // Each step moves p, so the order matters: for 2-1 the goals, the dash and the goals are
    // consumed in turn, leaving p on the terminator. 2-1x leaves the x and fails below.
    if (!gol_validi(p) || *p++ != '-' || !gol_validi(p))
        return false;
    return *p == '\0';
}

int giornate_giocate(int r)
{
    if (r > MAX_GIORNATE)
        r = MAX_GIORNATE;
    int g = 0;
    // Only the first match of each round is looked at. A marker such as N.V. counts as recorded,
    // so a postponed first match does not stop the count.
    while (g < r && !risultato_vuoto(risultati[g][0]))
        g++;
    return g;
}
