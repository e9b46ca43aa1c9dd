// The help viewer on any help file and any topic offsets (the first eight
// bytes of the input, the rest is the file): no crash, and no more read and
// drawn than the screen shows, whatever the file holds.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/help.h"
#include "contenitore.h"
#include "platform/datafile.h"
#include "platform/headless/headless_host.h"
#include "ui/toolkit.h"

namespace {

constexpr size_t RIGA_MAX = 148;  // a line is read in pieces of this many bytes
constexpr size_t RIGHE_MAX = 30;  // lines whose top is on the screen
// "FINE" after them is drawn twice, its shadow and its face: a topic that ends
// on the last line of the screen draws both, below the screen's edge.
constexpr size_t TESTI_MAX = RIGHE_MAX + 2;

long numero(const uint8_t* p) { return static_cast<long>(p[0] | p[1] << 8 | p[2] << 16 | (p[3] & 0x7F) << 24); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cartella_di_lavoro("ligar-guida");
    plat::set_installed_data_dir("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    if (n < 8)
        return 0;
    long inizio = numero(dati), fine = numero(dati + 4);
    std::FILE* f = std::fopen("guidax.dat", "wb");
    if (!f || std::fwrite(dati + 8, 1, n - 8, f) != n - 8 || std::fclose(f) != 0)
        std::abort();
    headless::HeadlessHost h;
    h.run({}, [&] {
        Avvio_Grafica();
        lettura(inizio, fine);
        return 0;
    });
    if (h.texts().size() > TESTI_MAX)
        std::abort();
    for (const auto& t : h.texts())
        if (t.bytes.size() > RIGA_MAX)
            std::abort();
    return 0;
}
