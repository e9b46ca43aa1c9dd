/*
 * Works out what the exports show of a championship and puts it in a Pubblicazione.
 * prepara_pubblicazione measures the calendar, saves the loaded tables, recomputes the records if
 * a matchday was asked for, and builds the orders. Ordering works in place on the global tables
 * record and squadre, so it starts from the saved rows and the loaded ones are put back
 * afterwards. The static buffers allow one preparation at a time. The later queries read the
 * global calendar beside p, so it must still be the same championship's.
 */
#include "esporta/pubblicazione.h"

#include <cstring>

#include "rules/conteggio.h"
#include "rules/forma.h"
#include "rules/ordina.h"
#include "rules/scontri.h"

namespace {

// The championship as loaded, and as the standings count it, row for row.
RecordSquadra caricati[MAX_SQUADRE];
char nomi_caricati[MAX_SQUADRE][LUNG_NOME];
RecordSquadra contati[MAX_SQUADRE];
int16_t penalita[MAX_SQUADRE];

// Names come from nomi_caricati, so r must be in the loaded row order, as caricati and contati
// are.
void metti(const RecordSquadra* r, int n)
{
    for (int i = 0; i < n; i++) {
        record[i] = r[i];
        std::memcpy(squadre[i], nomi_caricati[i], LUNG_NOME);
    }
}

// The rows as an ordering left them in the tables, each with its penalty: the
// records were only moved, so each is found again whole among those counted.
void righe_ordinate(int n, RigaClassifica* out)
{
    // Marks rows already matched, so that two identical records do not both take the first one's
    // penalty.
    bool preso[MAX_SQUADRE] = {};
    for (int i = 0; i < n; i++) {
        out[i].r = record[i];
        out[i].penalita = 0;
        for (int k = 0; k < n; k++) {
            if (!preso[k] && std::memcmp(&contati[k], &record[i], sizeof(RecordSquadra)) == 0) {
                preso[k] = true;
                out[i].penalita = penalita[k];
                break;
            }
        }
    }
}

// Starts again from the counted rows, so one order does not depend on what the previous one left.
void ordinate(int n, int criterio, RigaClassifica* out)
{
    metti(contati, n);
    ordina_record(n, criterio);
    righe_ordinate(n, out);
}

// Bounded by the field, so a name that fills it without a terminator is not read past its end.
bool nome_uguale(const char* a, const char* b) { return std::strncmp(a, b, LUNG_NOME) == 0; }

void ultime_cinque(const Pubblicazione& p, const char* nome, char* forma)
{
    forma[0] = '\0';
    // The calendar knows teams by name: of two teams of one name (an earlier
    // build let them in) it cannot tell whose a result is, and a row would
    // show the other's results too.
    int omonime = 0;
    for (int i = 0; i < p.nsquadre; i++)
        omonime += nome_uguale(p.classifica[i].r.nome, nome);
    if (omonime > 1)
        return;
    char tutte[MAX_GIORNATE * 2];
    int k = 0;
    for (int g = 0; g <= p.ultima && g < p.giornate_totali && g < MAX_GIORNATE; g++) {
        if (!giornata_definita(g))
            continue;
        for (int m = 0; m < incontri_per_giornata(p.nsquadre) && m < MAX_INCONTRI; m++) {
            bool casa = nome_uguale(matrice[g][m][0], nome), ospite = nome_uguale(matrice[g][m][1], nome);
            if ((!casa && !ospite) || !risultato_punteggio(risultati[g][m]))
                continue;
            int h, a;
            leggi_risultato(risultati[g][m], &h, &a);
            // Turns the score to the team's side: a 1-2 away from home gives mio 2 and loro 1, a
            // 'V'.
            int mio = casa ? h : a, loro = casa ? a : h;
            tutte[k++] = mio > loro ? 'V' : mio == loro ? 'N' : 'P';
        }
    }
    // With 7 results da is 2 and entries 2 to 6 are copied; with 3 all are. forma therefore needs
    // room for six characters.
    int da = k > 5 ? k - 5 : 0;
    std::memcpy(forma, tutte + da, static_cast<size_t>(k - da));
    forma[k - da] = '\0';
}

}  // namespace

StatoIncontro stato_incontro(const char* entry)
{
    if (risultato_vuoto(entry))
        return DA_GIOCARE;
    if (risultato_punteggio(entry))
        return PUNTEGGIO;
    switch (entry[0]) {
    case 'N': return NON_VALIDA;
    case 'A': return ANTICIPO;
    case 'P': return RINVIATA;
    }
    // A letter not listed above also counts as still to be played.
    return DA_GIOCARE;
}

namespace {

// How far the calendar and its results go.
void conta_giornate(Pubblicazione* p)
{
    int n = p->nsquadre;
    p->giornate_totali = giornate_totali(n);
    // Adds to the field, so it counts on prepara_pubblicazione having zeroed p.
    for (int g = 0; g < p->giornate_totali; g++)
        p->giornate_definite += giornata_definita(g);
    p->giornate_giocate = giornate_giocate(p->giornate_totali);
    p->giornate_con_risultati = p->giornate_giocate;
    // Rounds beyond those played may hold single scores, and the last such round sets the limit.
    // With 5 played and a score at index 7, giornate_con_risultati becomes 8.
    for (int g = p->giornate_giocate; g < p->giornate_totali; g++)
        for (int m = 0; m < incontri_per_giornata(n); m++)
            if (giornata_definita(g) && risultato_punteggio(risultati[g][m]))
                p->giornate_con_risultati = g + 1;
}

// Every order the pages show, from the records as counted; the tables get
// back the records as loaded.
void ordina_classifiche(Pubblicazione* p, int criterio, const Spareggi& spareggi)
{
    int n = p->nsquadre;
    ordinate(n, ORDINE_GRAFICO, p->grafico);
    // ordina_avulsa gets rows already in order '1' and applies the tie-breaks to them.
    ordinate(n, '1', p->avulsa);
    ordina_avulsa(p->avulsa, n, p->punti_vittoria, p->ultima, spareggi, p->scontri, p->gruppi, &p->ngruppi);
    if (criterio == CRITERIO_AVULSA)
        std::memcpy(p->classifica, p->avulsa, sizeof p->classifica);
    else
        ordinate(n, criterio, p->classifica);
    // The last use of the tables for ordering is over; ultime_cinque needs just p and the
    // calendar.
    metti(caricati, n);
    for (int k = 0; k < n; k++)
        ultime_cinque(*p, p->classifica[k].r.nome, p->forma[k]);
}

}  // namespace

int prepara_pubblicazione(const char* nome, int nsquadre, int ngiornate, int punti_vittoria, int criterio, int giornata,
                          const Spareggi& spareggi, const char* squadra, Pubblicazione* p)
{
    int n = nsquadre < MAX_SQUADRE ? nsquadre : MAX_SQUADRE;
    std::memset(p, 0, sizeof *p);
    std::strncpy(p->nome, nome, LUNG_FILE - 1);
    p->nsquadre = n;
    p->ngiornate = ngiornate;
    p->punti_vittoria = punti_vittoria;
    conta_giornate(p);
    p->criterio = criterio;
    p->spareggi = spareggi;
    p->scheda = -1;
    // Both refusals come before any table is touched. A giornata of 0 passes, as it asks for no
    // recomputing.
    if (giornata != 0 && p->giornate_con_risultati == 0)
        return NESSUNA_GIORNATA;
    if (giornata < 0 || giornata > p->giornate_con_risultati)
        return GIORNATA_FUORI;

    for (int i = 0; i < n; i++) {
        caricati[i] = record[i];
        std::memcpy(nomi_caricati[i], squadre[i], LUNG_NOME);
        // Points won less points held: 20 at home and 12 away with a total of 30 give 2. Taken
        // before ricalcola changes the records.
        penalita[i] = static_cast<int16_t>(record[i].punti_casa + record[i].punti_fuori - record[i].punti);
        p->con_penalita |= penalita[i] != 0;
    }
    p->ricalcolata = giornata != 0;
    p->giornata = p->ricalcolata ? giornata : p->giornate_giocate;
    // An index, inclusive: matchday 10 gives 9. Without recomputing it is the calendar's last
    // round.
    p->ultima = p->ricalcolata ? giornata - 1 : p->giornate_totali - 1;
    if (p->ricalcolata) {
        // The files keep only each team's total of penalties, not when they
        // were given: the whole of it is taken at any matchday.
        ricalcola(n, punti_vittoria, p->ultima, nullptr);
        for (int i = 0; i < n; i++)
            record[i].punti = static_cast<int16_t>(record[i].punti - penalita[i]);
    }
    // After the penalties are deducted, because righe_ordinate looks for the records exactly as
    // counted.
    std::memcpy(contati, record, sizeof(RecordSquadra) * static_cast<size_t>(n));
    ordina_classifiche(p, criterio, spareggi);

    if (squadra) {
        // scheda is a row of the chosen order, not of the loaded tables. On an unknown team p is
        // already filled and the tables are restored.
        for (int i = 0; i < n && p->scheda < 0; i++)
            if (nome_uguale(p->classifica[i].r.nome, squadra))
                p->scheda = i;
        if (p->scheda < 0)
            return SQUADRA_SCONOSCIUTA;
    }
    return PREPARAZIONE_OK;
}

int da_recuperare(const Pubblicazione& p, Incontro out[MAX_GIORNATE * MAX_INCONTRI])
{
    int k = 0;
    int incontri = incontri_per_giornata(p.nsquadre);
    // giornata may exceed the rounds played when later ones hold single scores: with 8 asked for
    // and 5 played, the search stops after 5.
    int giocate = p.giornata < p.giornate_giocate ? p.giornata : p.giornate_giocate;
    for (int g = 0; g < giocate && g < MAX_GIORNATE; g++) {
        if (!giornata_definita(g))
            continue;
        for (int m = 0; m < incontri && m < MAX_INCONTRI; m++)
            if (stato_incontro(risultati[g][m]) != PUNTEGGIO)
                out[k++] = {g, m};
    }
    return k;
}

bool scontro_diretto(const Pubblicazione& p, const char* casa, const char* ospite, Incontro* i)
{
    int fino = p.ngiornate < p.ultima ? p.ngiornate : p.ultima;
    // Any entry that is not blank counts, a postponed match too. On false, i should not be used.
    return trova_scontro(casa, ospite, p.nsquadre, fino, &i->g, &i->m) && !risultato_vuoto(risultati[i->g][i->m]);
}

int giornata_dei_risultati(const Pubblicazione& p)
{
    // giornata counts from 1, so its own index is one less; 0, before any round, gives -1.
    int g = p.giornata - 1;
    return g >= 0 && g < p.giornate_totali && giornata_definita(g) ? g : -1;
}

int giornata_seguente(const Pubblicazione& p)
{
    // The count of rounds done is also the index of the next: after 5, index 5 is the sixth.
    int g = p.giornata;
    return g < p.giornate_totali && giornata_definita(g) ? g : -1;
}

bool da_rigiocare(StatoIncontro s) { return s == RINVIATA || s == NON_VALIDA; }
