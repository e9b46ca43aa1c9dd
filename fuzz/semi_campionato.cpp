// The seed corpora of the fuzz targets:
//   semi_campionato DIR [BASE ...]     championships of several shapes as the
//                                      program saves them, and the saved ones named
//   semi_campionato --archivi DIR      team archives, whole and short
//   semi_campionato --guida DIR FILE   the help file with each topic's offsets
//   semi_campionato --giornali DIR     a save's journal over the folder fixture, whole and cut
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/help_argomenti.h"
#include "calendar/archivio.h"
#include "contenitore.h"
#include "files/formato.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"

namespace {

// Reads the file as raw bytes, with no line end translation. A file that cannot be opened gives an
// empty string and no error, and the callers here go on with that.
std::string leggi_file(const std::string& nome)
{
    std::ifstream in(nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void scrivi_seme(const std::string& cartella, const std::string& nome, const Tre& t)
{
    std::ofstream out(cartella + "/" + nome, std::ios::binary);
    out << unisci(t);
}

void scrivi(const std::string& nome, const std::string& s)
{
    std::ofstream out(nome, std::ios::binary);
    out << s;
}

// Writes two seeds for each size: the whole archive under an even number, and the same bytes
// without the last 30 under the next odd one, from archivio0 to archivio5. campionato_di_prova is
// called for its effect alone, its result dropped, and has to come before componi_archivio.
int archivi(const std::string& dir)
{
    int k = 0;
    for (int n : {1, 4, 20}) {
        campionato_di_prova(n, 0, 0, 0, 3);
        unsigned char buf[DIM_MAX_ARCHIVIO];
        std::string a(reinterpret_cast<const char*>(buf), componi_archivio(buf, n, 2 + n % 14));
        scrivi(dir + "/archivio" + std::to_string(k++), a);
        scrivi(dir + "/archivio" + std::to_string(k++), a.substr(0, a.size() - 30));
    }
    return 0;
}

// Packs the low 32 bits of v, lowest byte first, whatever the machine's own byte order: 1338 is
// 0x53A and gives the bytes 3A 05 00 00.
std::string parola(long v)
{
    std::string s;
    for (int i = 0; i < 4; i++)
        s += static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
}

// Each seed is eight bytes, the topic's start and end, followed by the whole help text, so the
// offsets sit at a fixed place.
int guida(const std::string& dir, const std::string& file)
{
    const std::string testo = leggi_file(file);
    for (int i = 0; i < ARGOMENTI_GUIDA; i++)
        scrivi(dir + "/argomento" + std::to_string(i),
               parola(argomenti_guida[i].inizio) + parola(argomenti_guida[i].fine) + testo);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "semi_campionato DIR [BASE ...] | --archivi DIR | --guida DIR FILE | --giornali DIR\n");
        return 2;
    }
    if (std::string(argv[1]) == "--archivi" && argc == 3)
        return archivi(argv[2]);
    if (std::string(argv[1]) == "--giornali" && argc == 3) {
        std::string g = giornale_valido();
        scrivi(std::string(argv[2]) + "/giornale", g);
        scrivi(std::string(argv[2]) + "/giornale-corto", g.substr(0, g.size() / 2));
        return 0;
    }
    if (std::string(argv[1]) == "--guida" && argc == 4)
        return guida(argv[2], argv[3]);
    const std::string dir = argv[1];
    struct Forma {
        int n, definite, giocate, ngiornate, pv;
    };
    // In each row neither giocate nor ngiornate goes above definite. The position gives the file
    // name, forma0 to forma10, so a row put in the middle renames those after it.
    const Forma forme[] = {{1, 0, 0, 0, 3},     {2, 1, 1, 0, 2},     {4, 3, 2, 2, 3}, {4, 6, 6, 6, 3},
                           {5, 4, 3, 3, 3},     {5, 10, 10, 9, 15},  {7, 7, 2, 6, 3}, {12, 11, 11, 10, 3},
                           {19, 38, 20, 38, 3}, {20, 38, 38, 38, 2}, {20, 5, 4, 4, 3}};
    int k = 0;
    for (const Forma& f : forme)
        scrivi_seme(dir, "forma" + std::to_string(k++),
                    campionato_di_prova(f.n, f.definite, f.giocate, f.ngiornate, f.pv));
    // The first base is argv[2] and becomes file0. If one of its three files is missing, that part
    // is empty and the seed is still written.
    for (int i = 2; i < argc; i++) {
        const std::string base = argv[i];
        scrivi_seme(dir, "file" + std::to_string(i - 2),
                    {leggi_file(base + ".rsl"), leggi_file(base + ".cal"), leggi_file(base + ".rec")});
    }
    return 0;
}
