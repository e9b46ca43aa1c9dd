// The team archive reader on any bytes: no crash and no read outside the
// tables; what it accepts is 1 .. 20 teams, 2 .. 15 points a win and names
// that end within their fields, and it saves into an archive that reads back
// the same.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calendar/archivio.h"
#include "state/stato.h"

namespace {

std::string nomi(int n)
{
    std::string s(squ_vis, std::strlen(squ_vis) + 1);
    for (int i = 0; i < n; i++)
        s.append(squadre[i], std::strlen(squadre[i]) + 1);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    azzera_memoria_programma();
    iniz();
    int squadre_lette = 0, punti = 0;
    // A file is read up to the largest archive; the rest is never looked at.
    if (!leggi_archivio(dati, std::min(n, DIM_MAX_ARCHIVIO), &squadre_lette, &punti))
        return 0;
    if (squadre_lette < 1 || squadre_lette > MAX_SQUADRE || punti < 2 || punti > 15)
        std::abort();
    if (!std::memchr(squ_vis, '\0', LUNG_NOME))
        std::abort();
    for (int i = 0; i < squadre_lette; i++)
        if (!std::memchr(squadre[i], '\0', LUNG_NOME))
            std::abort();
    const std::string letti = nomi(squadre_lette);
    unsigned char buf[DIM_MAX_ARCHIVIO];
    size_t dim = componi_archivio(buf, squadre_lette, punti);
    iniz();
    int n2 = 0, p2 = 0;
    if (!leggi_archivio(buf, dim, &n2, &p2) || n2 != squadre_lette || p2 != punti || nomi(n2) != letti)
        std::abort();
    return 0;
}
