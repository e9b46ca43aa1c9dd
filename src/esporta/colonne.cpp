/*
 * Maps the counters of a team and the settings of a publication to the texts that are published.
 * Each table row ties a CSV name and a JSON name to a pointer to a member of RecordSquadra, so a
 * writer can loop over a range of rows and read each value through the pointer. The functions turn
 * match states, the criterion and the penalties into text and change nothing.
 */
#include "esporta/colonne.h"

#include <cstring>

#include "rules/criteri.h"

const Campo campi_totale[6] = {
    {"giocate", "giocate", &RecordSquadra::giocate},          {"vinte", "vinte", &RecordSquadra::vinte},
    {"pareggiate", "pareggiate", &RecordSquadra::pareggiate}, {"perse", "perse", &RecordSquadra::perse},
    {"gol_fatti", "gol_fatti", &RecordSquadra::gol_fatti},    {"gol_subiti", "gol_subiti", &RecordSquadra::gol_subiti},
};

// The points stay at index 0: a loop that starts from 1 gets the six counters in the same order as
// campi_totale.
const Campo campi_casa[7] = {
    {"punti_casa", "punti", &RecordSquadra::punti_casa},
    {"giocate_casa", "giocate", &RecordSquadra::giocate_casa},
    {"vinte_casa", "vinte", &RecordSquadra::vinte_casa},
    {"pareggiate_casa", "pareggiate", &RecordSquadra::pareggiate_casa},
    {"perse_casa", "perse", &RecordSquadra::perse_casa},
    {"fatti_casa", "gol_fatti", &RecordSquadra::fatti_casa},
    {"subiti_casa", "gol_subiti", &RecordSquadra::subiti_casa},
};

const Campo campi_fuori[7] = {
    {"punti_fuori", "punti", &RecordSquadra::punti_fuori},
    {"giocate_fuori", "giocate", &RecordSquadra::giocate_fuori},
    {"vinte_fuori", "vinte", &RecordSquadra::vinte_fuori},
    {"pareggiate_fuori", "pareggiate", &RecordSquadra::pareggiate_fuori},
    {"perse_fuori", "perse", &RecordSquadra::perse_fuori},
    {"fatti_fuori", "gol_fatti", &RecordSquadra::fatti_fuori},
    {"subiti_fuori", "gol_subiti", &RecordSquadra::subiti_fuori},
};

const char* codice_stato(StatoIncontro s)
{
    switch (s) {
    case PUNTEGGIO: return "punteggio";
    case NON_VALIDA: return "non_valida";
    case ANTICIPO: return "anticipo";
    case RINVIATA: return "rinviata";
    case DA_GIOCARE: break;
    }
    // DA_GIOCARE breaks out to here, as would a value outside the enumeration, so the result is
    // never null.
    return "da_giocare";
}

const char* risultato_mostrato(const char* entry) { return stato_incontro(entry) == DA_GIOCARE ? "" : entry; }

const char* nota_penalita(const Pubblicazione& p)
{
    if (!p.ricalcolata || !p.con_penalita)
        return nullptr;
    return "Penalità applicate per intero: i file del campionato conservano soltanto il totale di ogni "
           "squadra, non la giornata in cui è stata data.";
}

const char* codice_della_classifica(const Pubblicazione& p)
{
    // CRITERIO_AVULSA has its own constant, so criterio_di is asked only about the other criteria.
    return p.criterio == CRITERIO_AVULSA ? CODICE_AVULSA : criterio_di(p.criterio)->codice;
}

const char* etichetta_della_classifica(const Pubblicazione& p)
{
    return p.criterio == CRITERIO_AVULSA ? ETICHETTA_AVULSA : criterio_di(p.criterio)->etichetta;
}

bool incontro_evidenziato(const Pubblicazione& p, int g, int m)
{
    // The highlight is a mark on the team's row in the standings, so the match is recognised by
    // comparing both its names with that row's, up to LUNG_NOME characters.
    for (int k = 0; k < p.nsquadre; k++)
        if (p.classifica[k].r.evidenza && (!std::strncmp(p.classifica[k].r.nome, matrice[g][m][0], LUNG_NOME) ||
                                           !std::strncmp(p.classifica[k].r.nome, matrice[g][m][1], LUNG_NOME)))
            return true;
    return false;
}
