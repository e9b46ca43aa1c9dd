// The three files of a championship, byte for byte: ".rsl" (counters and
// results, text with CR LF), ".cal" (highlighted team, team names, calendar)
// and ".rec" (the statistics records).
//
// Reading never touches the championship in memory: the files are read into
// a copy and checked as one set, and only a set that passes is put in place
// by adotta_campionato. Each file must keep within the limits of the tables
// and hold no more than a save writes, and the files must agree with each
// other: the records are those of the teams of the calendar, and every
// counter that results alone decide is what the stored results count to (points may be lower, by penalties; two teams
// of one name are checked by the sum of their records). So a bad,
// half-written or mixed set can never become a championship that the
// program would then show, count on and save again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/stato.h"

// What a reader made of its files.
constexpr int LETTURA_OK = 0;
constexpr int LETTURA_NON_VALIDA = 1;

// The parts of a set, in the order they are read.
constexpr int PARTE_RSL = 0;
constexpr int PARTE_CAL = 1;
constexpr int PARTE_REC = 2;

// The largest files the tables can produce. A file longer than its part of
// the set can need is refused, not cut.
constexpr std::size_t DIM_MAX_RSL = 16 + static_cast<std::size_t>(MAX_GIORNATE) * MAX_INCONTRI * (LUNG_RISULTATO + 1);
constexpr std::size_t DIM_MAX_CAL = LUNG_NOME * (MAX_SQUADRE + 1) + 2L * LUNG_NOME * MAX_INCONTRI * MAX_GIORNATE;
constexpr std::size_t DIM_MAX_REC = DIM_RECORD * MAX_SQUADRE;
// Text may be spaced out by hand; up to this much of it.
constexpr std::size_t LETTURA_MAX_RSL = 65536;

// A championship as read from its files, before it replaces the one in memory.
struct CampionatoLetto {
    int16_t nsquadre;
    int16_t ngiornate;  // raised to the last stored round when the file holds more rounds
    int16_t punti_vittoria;
    int giornate_lette;      // rounds of the ".cal" that the load takes
    int giornate_risultati;  // rounds whose results the load takes
    int risultati_letti;     // result tokens read, round by round, M per round
    char squ_vis[LUNG_NOME];
    char squadre[MAX_SQUADRE][LUNG_NOME];
    char matrice[MAX_GIORNATE][MAX_INCONTRI][2][LUNG_NOME];
    char risultati[MAX_GIORNATE][MAX_INCONTRI][LUNG_RISULTATO];
    RecordSquadra record[MAX_SQUADRE];
};

// The bytes of one file as read from the disk.
struct FileLetto {
    const unsigned char* dati;
    std::size_t dim;
};

// Reads and checks the three files (in PARTE_ order) as one set into c. On a
// refusal, *parte names the file that is at fault.
int leggi_campionato(const FileLetto parti[3], CampionatoLetto* c, int* parte);

// A team whose name an earlier row has (its row), or -1. The earlier build's
// set-up took two teams of one name; their championships load, and whoever
// loads one says so.
int squadra_omonima(const char squadre[][LUNG_NOME], int nsquadre);

// Replaces the championship in memory with one that leggi_campionato passed:
// the reset first, then exactly the bytes the files held, so that saving it
// again gives the same files. `file` is left empty, as the reset leaves it.
void adotta_campionato(const CampionatoLetto* c, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria);

// The championship in memory as the bytes of its three files, into buf (room
// for cap bytes); their length, or 0 when the counters are outside the tables.
std::size_t scrivi_rsl(unsigned char* buf, std::size_t cap, int nsquadre, int ngiornate, int punti_vittoria);
std::size_t scrivi_cal(unsigned char* buf, std::size_t cap, int nsquadre);
std::size_t scrivi_rec(unsigned char* buf, std::size_t cap, int nsquadre);
