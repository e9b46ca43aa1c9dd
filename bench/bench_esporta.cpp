// How long ligar-esporta takes, as a user runs it, on the largest
// championship the files can hold: 20 teams, 38 rounds, every match played,
// penalties; and a site of three such championships. Each way of asking is run a number of times as its own process;
// the figures are wall-clock milliseconds per run.
//
//   ligar-bench-esporta [RUNS] [FOLDER]
//
// With FOLDER the championship ("pieno") is made there and kept, to look at.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_campionato.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"

// posix_spawn takes the child's environment as an argument; passing this one lets ligar-esporta
// run with the bench's own variables.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The circle method for the first leg, the program's mirror for the second,
// scores from a fixed sequence so that every run is the same championship.
void campionato_pieno()
{
    const int n = 20, pv = 3;
    azzera_memoria_programma();
    iniz();
    for (int k = 0; k < n; k++) {
        std::snprintf(squadre[k], LUNG_NOME, "Squadra numero %d", k + 1);
        // Team k and record k share one name, and the calendar copies it too, because
        // trova_squadra is given names, not indices.
        std::strcpy(record[k].nome, squadre[k]);
    }
    int giro[n];
    for (int k = 0; k < n; k++)
        giro[k] = k;
    // Position 0 stays put while the other 19 turn one step a round, so after 19 rounds every pair
    // has met once. Round 0 pairs 0-19, 1-18 and so on; the turn makes the row 0, 19, 1 .. 18, so
    // round 1 pairs 0-18, 19-17.
    for (int g = 0; g < n - 1; g++) {
        for (int m = 0; m < n / 2; m++) {
            int a = giro[m], b = giro[n - 1 - m];
            // Slot 0 is the side h counts for below. Swapping the slots on odd rounds makes team
            // 0, which never moves, alternate between the two.
            std::strcpy(matrice[g][m][g % 2], squadre[a]);
            std::strcpy(matrice[g][m][1 - g % 2], squadre[b]);
        }
        int ultimo = giro[n - 1];
        // Runs from the back so that each value is copied on before it is overwritten; the last
        // one, kept in `ultimo`, wraps round to position 1.
        for (int k = n - 1; k > 1; k--)
            giro[k] = giro[k - 1];
        giro[1] = ultimo;
    }
    // Needs the first 19 rounds in place, and must come before the results, whose counting reads
    // the names of all 38.
    compila_ritorno(n);
    unsigned seme = 12345;
    for (int g = 0; g < 38; g++) {
        for (int m = 0; m < n / 2; m++) {
            seme = seme * 1103515245u + 12345u;
            // The low bits of such a generator repeat after a few steps, so the higher ones are
            // taken. The first step gives 3554416254, whose shifts are 54236 and 3389: 0 and 2
            // goals.
            int h = static_cast<int>(seme >> 16) % 4, a = static_cast<int>(seme >> 20) % 3;
            scrivi_risultato(risultati[g][m], h, a);
            conta_risultato(trova_squadra(matrice[g][m][0], n), trova_squadra(matrice[g][m][1], n), h, a, pv);
        }
    }
    record[3].punti = static_cast<int16_t>(record[3].punti - 2);
    record[11].punti = static_cast<int16_t>(record[11].punti - 1);
    if (salva_campionato("pieno", n, 38, pv) != CAMPIONATO_OK) {
        std::fputs("cannot save the championship\n", stderr);
        std::exit(1);
    }
}

double una_volta(const std::string& programma, const std::vector<std::string>& argomenti)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programma.c_str()));
    for (const std::string& a : argomenti)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    // Only standard output is dropped; the child's error messages still reach the terminal.
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    // The clock covers the spawn, the whole run and the exit, but not the preparation above.
    auto t0 = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, programma.c_str(), &azioni, nullptr, argv.data(), environ) != 0) {
        std::perror(programma.c_str());
        std::exit(1);
    }
    int stato;
    waitpid(pid, &stato, 0);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&azioni);
    // A run that fails or dies by a signal ends the bench, so its time never enters the figures.
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
        std::fprintf(stderr, "%s failed\n", programma.c_str());
        std::exit(1);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    int volte = argc > 1 ? std::atoi(argv[1]) : 30;
    std::string programma = (fs::canonical("/proc/self/exe").parent_path() / "ligar-esporta").string();
    bool tieni = argc > 2;
    fs::path cartella =
        tieni ? fs::path(argv[2]) : fs::temp_directory_path() / ("ligar-bench-esporta-" + std::to_string(getpid()));
    fs::create_directories(cartella);
    fs::current_path(cartella);
    campionato_pieno();
    // Three categories of a league for the site: the same season under three names.
    for (const char* altro : {"seconda", "terza"})
        for (const char* e : {".rsl", ".cal", ".rec"})
            fs::copy_file(std::string("pieno") + e, altro + std::string(e), fs::copy_options::overwrite_existing);

    struct Modo {
        const char* nome;
        std::vector<std::string> argomenti;
    };
    const std::vector<Modo> modi = {
        {"html (head to head, the default)", {"pieno"}},
        {"html, as of matchday 19", {"pieno", "-g", "19"}},
        {"html, criterion 1", {"pieno", "-c", "1"}},
        {"html, with four zones", {"pieno", "--zone", "promozione:1,playoff:2-5,playout:15-16,retrocessione:17-20"}},
        {"html, tie-breaks reapplied", {"pieno", "--spareggi", "punti-scontri,riapplica,differenza,fatti"}},
        {"json", {"pieno", "-f", "json"}},
        {"csv, the standings", {"pieno", "-f", "csv"}},
        {"csv, every table into a folder", {"pieno", "-f", "csv", "-o", "tabelle"}},
        {"png, the standings", {"pieno", "-f", "png", "-o", "classifica.png"}},
        {"png, results and next matches", {"pieno", "-f", "png", "-t", "risultati", "-g", "37", "-o", "r.png"}},
        {"pdf, standings, results, calendar", {"pieno", "-f", "pdf", "-o", "pieno.pdf"}},
        {"site of three championships", {"--sito", "sito"}},
        {"--version (the cost of starting)", {"--version"}},
    };
    std::printf("ligar-esporta, 20 teams, 38 rounds, 380 results; %d runs each; ms per run\n", volte);
    std::printf("%-36s %8s %8s %8s\n", "", "min", "median", "max");
    for (const Modo& m : modi) {
        std::vector<double> t;
        for (int i = 0; i < volte; i++)
            t.push_back(una_volta(programma, m.argomenti));
        std::sort(t.begin(), t.end());
        std::printf("%-36s %8.2f %8.2f %8.2f\n", m.nome, t.front(), t[t.size() / 2], t.back());
    }
    if (!tieni) {
        fs::current_path("/");
        fs::remove_all(cartella);
    }
}
