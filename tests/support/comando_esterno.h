// Runs one of the program's companion commands as a user's shell would: its
// own process, arguments as given, text on standard input, and what it wrote
// on standard output and standard error with its exit status.
#pragma once

#include <string>
#include <vector>

namespace prova {

struct EsitoComando {
    int stato;  // the exit status, or -1 when a signal ended it
    std::string uscita, errori;
};

// limite_file >= 0 caps the size of every file the command writes, so that
// a write fails as it would on a full disk.
EsitoComando esegui_comando(const std::string& programma, const std::vector<std::string>& argomenti,
                            const std::string& ingresso = "", long limite_file = -1);

}  // namespace prova
