#include "state/stato.h"

#include <cstring>

char squadre[RIGHE_SQUADRE][LUNG_NOME];
char squ_vis[LUNG_NOME];
char matrice[MAX_GIORNATE][MAX_INCONTRI][2][LUNG_NOME];
char risultati[MAX_GIORNATE][MAX_INCONTRI][LUNG_RISULTATO];
RecordSquadra record[RIGHE_SQUADRE];
char file[LUNG_FILE];
char recupero_caricato[LUNG_FILE];
int criterio_classifica;

int16_t ax, bx, cx, dx;

bool squadra_evidenziata(const char* nome)
{
    return std::strncmp(squ_vis, NESSUNA_EVIDENZA, LUNG_NOME) != 0 && std::strncmp(nome, squ_vis, LUNG_NOME) == 0;
}

int16_t leggi_contatore(const RecordSquadra& r, int i)
{
    int16_t v;
    // Counter i starts at byte 21 + 2 * i, so i = 22 reads the last two bytes, 65 and 66. memcpy
    // copes with these odd offsets, where an int16_t pointer would be misaligned.
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + LUNG_NOME + 2 * i, sizeof v);
    return v;
}

void scrivi_contatore(RecordSquadra& r, int i, int16_t valore)
{
    std::memcpy(reinterpret_cast<char*>(&r) + LUNG_NOME + 2 * i, &valore, sizeof valore);
}

void iniz()
{
    // The results and the highlighted name go to the files as they stand,
    // so they are emptied whole: what the championship before left behind
    // them must not make a new one's files differ from the same one made
    // afresh. Names of the calendar and of the teams are written whole
    // whenever they are given, and only their first byte needs clearing.
    for (int g = 0; g < MAX_GIORNATE; g++) {
        for (int m = 0; m < MAX_INCONTRI; m++) {
            matrice[g][m][0][0] = '\0';
            std::memset(risultati[g][m], 0, LUNG_RISULTATO);
            risultati[g][m][0] = 'V';
        }
    }
    std::memset(squ_vis, 0, LUNG_NOME);
    std::strcpy(squ_vis, NESSUNA_EVIDENZA);
    file[0] = '\0';
    recupero_caricato[0] = '\0';
    criterio_classifica = 0;
    for (int i = 0; i < RIGHE_SQUADRE; i++) {
        squadre[i][0] = '\0';
        record[i].nome[0] = '\0';
        for (int c = 0; c < CONTATORI_RECORD; c++)
            scrivi_contatore(record[i], c, 0);
    }
}

void azzera_memoria_programma()
{
    std::memset(squadre, 0, sizeof squadre);
    std::memset(squ_vis, 0, sizeof squ_vis);
    std::memset(matrice, 0, sizeof matrice);
    std::memset(risultati, 0, sizeof risultati);
    std::memset(record, 0, sizeof record);
    std::memset(file, 0, sizeof file);
    std::memset(recupero_caricato, 0, sizeof recupero_caricato);
    criterio_classifica = 0;
    ax = bx = cx = dx = 0;
}
