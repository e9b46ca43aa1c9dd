/*
 * Sorts a standings table into head-to-head order by refining ties. Rows are cut into runs of
 * equal points; a run of two or more is recounted on the matches among its own teams, then sorted
 * on one tie-break at a time, with the rows still level passed on to the next. The recount borrows
 * the global record table and puts it back, so nothing else may use it meanwhile.
 */
#include "rules/avulsa.h"

#include <cstring>

#include "rules/conteggio.h"

const Spareggi SPAREGGI_ITALIANI = {4, {PUNTI_SCONTRI, DIFFERENZA_SCONTRI, DIFFERENZA, FATTI}};

namespace {

int differenza(const RecordSquadra& r) { return r.gol_fatti - r.gol_subiti; }

// Higher is better for each key; the head-to-head ones read s, the others the full record r.
int chiave(VoceSpareggio v, const RecordSquadra& r, const RecordSquadra& s)
{
    switch (v) {
    case PUNTI_SCONTRI: return s.punti;
    case DIFFERENZA_SCONTRI: return differenza(s);
    case FATTI_SCONTRI: return s.gol_fatti;
    case DIFFERENZA: return differenza(r);
    case FATTI: return r.gol_fatti;
    case VINTE: return r.vinte;
    case RIAPPLICA:
    case NUMERO_VOCI_SPAREGGIO: break;
    }
    return 0;
}

struct Spareggio {
    RigaClassifica* righe;
    int n, punti_vittoria, ultima;
    const Spareggi* regola;
};

// The records of the matches among rows da .. a - 1 alone, into s.
void scontri_tra(const Spareggio& c, int da, int a, RecordSquadra* s)
{
    RecordSquadra tenuti[MAX_SQUADRE];
    // ricalcola counts into the global record, so its first n rows are saved here and restored at
    // the end.
    std::memcpy(tenuti, record, sizeof(RecordSquadra) * static_cast<size_t>(c.n));
    bool in_gruppo[RIGHE_SQUADRE] = {};
    int riga[MAX_SQUADRE];
    for (int k = da; k < a; k++) {
        // righe is in standings order while record and in_gruppo follow squadre, so each team is
        // found by name.
        riga[k] = trova_squadra(c.righe[k].r.nome, c.n);
        if (riga[k] >= 0)
            in_gruppo[riga[k]] = true;
    }
    ricalcola(c.n, c.punti_vittoria, c.ultima, in_gruppo);
    for (int k = da; k < a; k++)
        s[k] = riga[k] >= 0 ? record[riga[k]] : RecordSquadra{};
    std::memcpy(record, tenuti, sizeof(RecordSquadra) * static_cast<size_t>(c.n));
}

// Rows da .. a - 1, level on the tie-breaks before voce, in their order by
// the rest of the rule; s holds their matches among the `insieme` rows they
// were counted on, and moves with them.
void per_spareggi(const Spareggio& c, int da, int a, int voce, RecordSquadra* s, RecordSquadra* pubblicati, int insieme)
{
    if (a - da < 2 || voce >= c.regola->n)
        return;
    VoceSpareggio v = c.regola->voce[voce];
    if (v == RIAPPLICA) {
        // Nobody has dropped out since the last count: a recount would give the same keys and
        // recurse forever, so the next tie-break decides. Otherwise the group is smaller and the
        // list restarts.
        if (a - da == insieme) {
            per_spareggi(c, da, a, voce + 1, s, pubblicati, insieme);
            return;
        }
        RecordSquadra tra_loro[MAX_SQUADRE];
        scontri_tra(c, da, a, tra_loro);
        per_spareggi(c, da, a, 0, tra_loro, pubblicati, a - da);
        return;
    }
    // Stable: rows level on every key keep the program's order.
    for (int k = da + 1; k < a; k++) {
        RigaClassifica r = c.righe[k];
        RecordSquadra x = s[k], y = pubblicati[k];
        int j = k;
        while (j > da && chiave(v, r.r, x) > chiave(v, c.righe[j - 1].r, s[j - 1])) {
            c.righe[j] = c.righe[j - 1];
            s[j] = s[j - 1];
            pubblicati[j] = pubblicati[j - 1];
            j--;
        }
        c.righe[j] = r;
        s[j] = x;
        pubblicati[j] = y;
    }
    for (int k = da; k < a;) {
        int j = k + 1;
        // Keys 6, 3, 3 settle the first row and send the other two on together.
        while (j < a && chiave(v, c.righe[j].r, s[j]) == chiave(v, c.righe[k].r, s[k]))
            j++;
        per_spareggi(c, k, j, voce + 1, s, pubblicati, insieme);
        k = j;
    }
}

}  // namespace

void ordina_avulsa(RigaClassifica* righe, int n, int punti_vittoria, int ultima, const Spareggi& regola,
                   RecordSquadra* scontri, GruppoAvulsa* gruppi, int* ngruppi)
{
    *ngruppi = 0;
    std::memset(scontri, 0, sizeof(RecordSquadra) * static_cast<size_t>(n));
    Spareggio c{righe, n, punti_vittoria, ultima, &regola};
    for (int i = 0; i < n;) {
        int j = i + 1;
        while (j < n && righe[j].r.punti == righe[i].r.punti)
            j++;
        if (j - i > 1) {
            scontri_tra(c, i, j, scontri);
            // Keys and published figures are separate: a smaller group brings its own keys, while
            // scontri keeps the whole run's figures and only follows the rows. The copy takes
            // MAX_SQUADRE rows whatever n is, so scontri needs that many.
            RecordSquadra chiavi[MAX_SQUADRE];
            std::memcpy(chiavi, scontri, sizeof chiavi);
            per_spareggi(c, i, j, 0, chiavi, scontri, j - i);
            gruppi[(*ngruppi)++] = {i, j - i, righe[i].r.punti};
        }
        i = j;
    }
}
