// The championship readers on any bytes: no crash and no read outside the
// tables; and whatever they accept saves into files that load back into
// exactly the same memory, so that a tolerated file can never turn into a lost
// championship at the next save.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contenitore.h"
#include "files/formato.h"
#include "state/stato.h"

namespace {

CampionatoLetto letto;

int leggi(const Tre& t)
{
    int (*const lettori[3])(std::FILE*, CampionatoLetto*) = {leggi_rsl, leggi_cal, leggi_rec};
    const std::string* parti[3] = {&t.rsl, &t.cal, &t.rec};
    for (int i = 0; i < 3; i++) {
        std::FILE* f = fmemopen(const_cast<char*>(parti[i]->data()), parti[i]->size(), "rb");
        if (!f)
            std::abort();
        int e = lettori[i](f, &letto);
        std::fclose(f);
        if (e != LETTURA_OK)
            return e;
    }
    return LETTURA_OK;
}

template <typename F>
std::string scritto(F scrivi)
{
    char* buf = nullptr;
    size_t n = 0;
    std::FILE* f = open_memstream(&buf, &n);
    if (!f || scrivi(f) != 0)
        std::abort();
    std::fclose(f);
    std::string s(buf, n);
    std::free(buf);
    return s;
}

std::string memoria()
{
    std::string s;
    s.append(reinterpret_cast<const char*>(squadre), sizeof squadre);
    s.append(squ_vis, sizeof squ_vis);
    s.append(reinterpret_cast<const char*>(matrice), sizeof matrice);
    s.append(reinterpret_cast<const char*>(risultati), sizeof risultati);
    s.append(reinterpret_cast<const char*>(record), sizeof record);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    azzera_memoria_programma();  // every input on its own, so that a finding replays
    if (leggi(dividi(dati, n)) != LETTURA_OK)
        return 0;
    int16_t ns, ng, pv;
    adotta_campionato(&letto, &ns, &ng, &pv);
    Tre salvati;
    salvati.rsl = scritto([&](std::FILE* f) { return scrivi_rsl(f, ns, ng, pv); });
    salvati.cal = scritto([&](std::FILE* f) { return scrivi_cal(f, ns); });
    salvati.rec = scritto([&](std::FILE* f) { return scrivi_rec(f, ns); });
    const std::string prima = memoria();
    if (leggi(salvati) != LETTURA_OK)
        std::abort();
    int16_t ns2, ng2, pv2;
    adotta_campionato(&letto, &ns2, &ng2, &pv2);
    if (ns2 != ns || ng2 != ng || pv2 != pv || memoria() != prima)
        std::abort();
    return 0;
}
