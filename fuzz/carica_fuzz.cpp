// The championship readers on any bytes: no crash and no read outside the
// tables; and whatever they accept saves into files that load back into
// exactly the same memory, so that a tolerated file can never turn into a lost
// championship at the next save.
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
    const FileLetto parti[3] = {
        {reinterpret_cast<const unsigned char*>(t.rsl.data()), t.rsl.size()},
        {reinterpret_cast<const unsigned char*>(t.cal.data()), t.cal.size()},
        {reinterpret_cast<const unsigned char*>(t.rec.data()), t.rec.size()},
    };
    int parte = 0;
    return leggi_campionato(parti, &letto, &parte);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    azzera_memoria_programma();  // every input on its own, so that a finding replays
    if (leggi(dividi(dati, n)) != LETTURA_OK)
        return 0;
    int16_t ns, ng, pv;
    adotta_campionato(&letto, &ns, &ng, &pv);
    Tre salvati = in_file(ns, ng, pv);
    const std::string prima = memoria_campionato();
    if (leggi(salvati) != LETTURA_OK)
        std::abort();
    int16_t ns2, ng2, pv2;
    adotta_campionato(&letto, &ns2, &ng2, &pv2);
    if (ns2 != ns || ng2 != ng || pv2 != pv || memoria_campionato() != prima)
        std::abort();
    return 0;
}
