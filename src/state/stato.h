// The championship held in memory: fixed global tables that live for the whole run.
// Every command reads and writes them directly; the three counters (nsquadre,
// ngiornate, punti_vittoria) are not here, they belong to the main menu loop.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int MAX_SQUADRE = 20;
constexpr int RIGHE_SQUADRE = 21;
constexpr int MAX_GIORNATE = 38;
constexpr int MAX_INCONTRI = 10;
constexpr int LUNG_NOME = 21;       // 20 characters and the NUL
constexpr int LUNG_RISULTATO = 10;  // 9 characters and the NUL
constexpr int LUNG_FILE = 30;       // 29 characters and the NUL

// The statistics record of one team. The ".rec" file keeps the same fields in
// the same order (the name, then the counters, little-endian), written and
// read field by field; the layout is fixed all the same, with no padding and
// 16-bit signed counters, so that the counters are an array in that order
// (leggi_contatore) and two records are the same when their bytes are.
#pragma pack(push, 1)
struct RecordSquadra {
    char nome[LUNG_NOME];
    int16_t punti;
    int16_t vinte;
    int16_t perse;
    int16_t pareggiate;
    int16_t giocate;
    int16_t gol_fatti;
    int16_t gol_subiti;
    int16_t media_inglese;
    int16_t evidenza;
    int16_t punti_fuori;
    int16_t vinte_fuori;
    int16_t perse_fuori;
    int16_t pareggiate_fuori;
    int16_t giocate_fuori;
    int16_t fatti_fuori;
    int16_t subiti_fuori;
    int16_t punti_casa;
    int16_t vinte_casa;
    int16_t perse_casa;
    int16_t pareggiate_casa;
    int16_t giocate_casa;
    int16_t fatti_casa;
    int16_t subiti_casa;
};
#pragma pack(pop)

constexpr int CONTATORI_RECORD = 23;
constexpr std::size_t DIM_RECORD = 67;

static_assert(sizeof(RecordSquadra) == DIM_RECORD);
static_assert(offsetof(RecordSquadra, punti) == 21);
static_assert(offsetof(RecordSquadra, media_inglese) == 35);
static_assert(offsetof(RecordSquadra, evidenza) == 37);
static_assert(offsetof(RecordSquadra, punti_fuori) == 39);
static_assert(offsetof(RecordSquadra, subiti_fuori) == 51);
static_assert(offsetof(RecordSquadra, punti_casa) == 53);
static_assert(offsetof(RecordSquadra, subiti_casa) == 65);

extern char squadre[RIGHE_SQUADRE][LUNG_NOME];
extern char squ_vis[LUNG_NOME];
extern char matrice[MAX_GIORNATE][MAX_INCONTRI][2][LUNG_NOME];
extern char risultati[MAX_GIORNATE][MAX_INCONTRI][LUNG_RISULTATO];
extern RecordSquadra record[RIGHE_SQUADRE];
extern char file[LUNG_FILE];
// The recovery championship ("recupero", ...) that the one in memory was
// loaded from, empty for none: its save then takes the recovery's place.
// Emptied with `file`. Not part of the files.
extern char recupero_caricato[LUNG_FILE];
// The criterion of the last standings display: its digit key, or the chart's
// ordering; 0 when none was shown since the championship was made or loaded.
// Not part of the files.
extern int criterio_classifica;

// The application's register block for the mouse driver.
extern int16_t ax, bx, cx, dx;

// "No team is highlighted" is spelt this way in memory and in every file.
constexpr const char* NESSUNA_EVIDENZA = "AAA";
// Whether the team of this name is the highlighted one: never when none is,
// though a team may be named as the files spell "none".
bool squadra_evidenziata(const char* nome);

// Empties the championship. The results and the highlighted name are
// emptied whole; of the names only the first byte, which decides emptiness,
// is cleared (a name is always given whole before it reaches a file).
void iniz();

// The 23 counters of a record as an array view, in field order (punti first).
int16_t leggi_contatore(const RecordSquadra& r, int i);
void scrivi_contatore(RecordSquadra& r, int i, int16_t valore);

// Puts every table back to the all-zero state of a freshly started program.
void azzera_memoria_programma();
