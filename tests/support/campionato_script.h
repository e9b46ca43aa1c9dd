// Scripts that make a championship through the program itself, as a person
// would: from the main menu, "G" then "1", teams typed, no archive, rounds
// entered by clicking the team rows. Every script ends back at the main menu.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace prova {

using Incontro = std::pair<int, int>;  // team numbers as the list shows them (from 1), home first
using Giornata = std::vector<Incontro>;

struct NuovoCampionato {
    std::vector<std::string> squadre;  // in list order; UTF-8, at most 20 characters each
    // The names typed by a quick typist, one key every so many milliseconds
    // whatever the program does; 0 types them patiently.
    int passo_ms = 0;
    int punti = 3;                   // points per win
    bool evidenzia = false;          // team 1 is typed as the highlighted team
    std::vector<Giornata> giornate;  // entered by hand from round 1, at least one
    // When the rounds entered reach the second leg: "s" lets the program
    // mirror the first leg, "n" goes on by hand with the rest of giornate.
    bool ritorno_automatico = true;
    bool campionato_in_memoria = false;  // answers "n" to the offer to save it first
    // "s" to "Calendario automatico ?": the program makes the whole calendar
    // (giornate stays empty), drawn when sorteggio is set; the view that
    // shows it is left with Esc.
    bool automatico = false;
    bool sorteggio = false;
};

// The whole dialogue. With all rounds of the first leg and the automatic
// second leg the calendar is complete; with fewer rounds, or a second leg by
// hand that stops short, the entry is left with "n" to "Vuoi continuare ?".
std::string script_nuovo_campionato(const NuovoCampionato& c);

// "2) Calendario" from the main menu for a calendar of n teams whose first
// undefined round is `prima` (from 1): enters the given rounds, then as above.
std::string script_continua_calendario(int n, int prima, const std::vector<Giornata>& giornate,
                                       bool ritorno_automatico = true);

// Four teams "Squadra 1" .. "Squadra 4", round 1 entered, and its two
// matches played (2-1 and 0-0) through "Risultati"; back at the main menu.
std::string script_quattro_con_risultati();

// The standings report printed by the program's own menu: "Aurora", "Borgo
// San Giovanni", "Castello" and "Dinamo", the whole first leg, matchday 1
// played (2-1 and 0-0), then "Stampa" and "4) Classifica".
std::string script_classifica_in_stampa();

// A click on the row of team k (from 1) of the list on the left.
std::string clic_squadra(int k);

// A first leg in which every team meets every other once (the circle method):
// n - 1 rounds for even n, n for odd n, the resting team left out.
std::vector<Giornata> andata_completa(int n);

// Team names "Squadra 1" .. "Squadra n".
std::vector<std::string> nomi_squadre(int n);

}  // namespace prova
