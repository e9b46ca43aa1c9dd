// A load from the disk of any three files over a championship in memory:
// when it is refused, the championship, its counters and its `file` are
// byte for byte what they were; when it is taken, `file` names it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contenitore.h"
#include "files/file_campionato.h"
#include "state/stato.h"

namespace {

void scrivi(const char* nome, const std::string& s)
{
    std::FILE* f = std::fopen(nome, "wb");
    if (!f || std::fwrite(s.data(), 1, s.size(), f) != s.size() || std::fclose(f) != 0)
        std::abort();
}

std::string memoria(const int16_t* contatori)
{
    return memoria_campionato() + std::string(reinterpret_cast<const char*>(contatori), 3 * sizeof(int16_t));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cartella_di_lavoro("ligar-rifiuto");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    Tre t = dividi(dati, n);
    scrivi("f.rsl", t.rsl);
    scrivi("f.cal", t.cal);
    scrivi("f.rec", t.rec);
    // In memory: a championship of seven teams, loaded from somewhere else.
    int16_t contatori[3] = {7, 5, 3};
    campionato_di_prova(7, 6, 4, 5, 3);
    std::strcpy(file, "in memoria");
    const std::string prima = memoria(contatori);
    char nome[LUNG_NOME_FILE];
    int e = carica_campionato("f", &contatori[0], &contatori[1], &contatori[2], file, nome);
    if (e != CAMPIONATO_OK && memoria(contatori) != prima)
        std::abort();
    if (e == CAMPIONATO_OK && std::strcmp(file, "f") != 0)
        std::abort();
    return 0;
}
