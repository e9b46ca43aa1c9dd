/*
 * Holds the table that ties each criterion's digit and labels to a comparison of two records, and
 * finds an entry by its digit. Every comparison puts the larger figure above, whatever the figure
 * means, so the team with most defeats or most goals conceded ranks highest there.
 */
#include "rules/criteri.h"

namespace {

int cmp(int x, int y) { return x < y ? -1 : x > y ? 1 : 0; }

// Points, and level on points the English average: the complete standings,
// and the points-only ones too, as the menu has always had them.
int punti_e_media(const RecordSquadra& a, const RecordSquadra& b)
{
    // At 30 points each, an English average of -4 ranks above -6, giving 1.
    int c = cmp(a.punti, b.punti);
    return c != 0 ? c : cmp(a.media_inglese, b.media_inglese);
}
int fatti(const RecordSquadra& a, const RecordSquadra& b) { return cmp(a.gol_fatti, b.gol_fatti); }
int subiti(const RecordSquadra& a, const RecordSquadra& b) { return cmp(a.gol_subiti, b.gol_subiti); }
int vinte(const RecordSquadra& a, const RecordSquadra& b) { return cmp(a.vinte, b.vinte); }
int perse(const RecordSquadra& a, const RecordSquadra& b) { return cmp(a.perse, b.perse); }
int pareggiate(const RecordSquadra& a, const RecordSquadra& b) { return cmp(a.pareggiate, b.pareggiate); }
int differenza(const RecordSquadra& a, const RecordSquadra& b)
{
    return cmp(a.gol_fatti - a.gol_subiti, b.gol_fatti - b.gol_subiti);
}

}  // namespace

// Digits 0 and 1 share one comparison and differ only in their menu words.
const Criterio criteri[NUMERO_CRITERI] = {
    {"0", "SOLO PUNTI", "PUNTI", punti_e_media},
    {"1", "COMPLETA", "PUNTI", punti_e_media},
    {"2", "GOAL FATTI", "GOAL FATTI", fatti},
    {"3", "GOAL SUBITI", "GOAL SUBITI", subiti},
    {"4", "PARTITE VINTE", "PARTITE VINTE", vinte},
    {"5", "PARTITE PERSE", "PARTITE PERSE", perse},
    {"6", "PARTITE PAREGGIATE", "PARTITE PAREGGIATE", pareggiate},
    {"7", "DIFFERENZA RETI", "DIFFERENZA RETI", differenza},
};

const Criterio* criterio_di(int tasto)
{
    // Codes are compared as characters, so '3' matches and the number 3 does not.
    for (const Criterio& c : criteri)
        if (tasto != '\0' && tasto == c.codice[0])
            return &c;
    return nullptr;
}
