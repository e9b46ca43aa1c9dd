#include "contenitore.h"

#include <algorithm>
#include <cstdlib>

#include "files/formato.h"

Tre dividi(const uint8_t* dati, size_t n)
{
    Tre t;
    if (n < 4)
        return t;
    size_t a = std::min<size_t>(dati[0] | dati[1] << 8, n - 4);
    size_t b = std::min<size_t>(dati[2] | dati[3] << 8, n - 4 - a);
    const char* p = reinterpret_cast<const char*>(dati) + 4;
    t.rsl.assign(p, a);
    t.cal.assign(p + a, b);
    t.rec.assign(p + a + b, n - 4 - a - b);
    return t;
}

std::string unisci(const Tre& t)
{
    std::string s;
    s += static_cast<char>(t.rsl.size() & 0xFF);
    s += static_cast<char>(t.rsl.size() >> 8);
    s += static_cast<char>(t.cal.size() & 0xFF);
    s += static_cast<char>(t.cal.size() >> 8);
    return s + t.rsl + t.cal + t.rec;
}

Tre in_file(int nsquadre, int ngiornate, int punti_vittoria)
{
    static unsigned char buf[DIM_MAX_CAL];
    auto testo = [](std::size_t n) {
        if (n == 0)
            std::abort();
        return std::string(reinterpret_cast<const char*>(buf), n);
    };
    Tre t;
    t.rsl = testo(scrivi_rsl(buf, sizeof buf, nsquadre, ngiornate, punti_vittoria));
    t.cal = testo(scrivi_cal(buf, sizeof buf, nsquadre));
    t.rec = testo(scrivi_rec(buf, sizeof buf, nsquadre));
    return t;
}
