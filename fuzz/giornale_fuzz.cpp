// A journal of any bytes over a folder fixture, then the reading of its set
// (the roll-forward a load does): no crash and no memory for sizes the files
// do not have; every file of the set is then its old or its new content,
// never a link; another set's file, the link's target and what is outside
// the set are untouched.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contenitore.h"
#include "platform/fileset.h"

namespace {

void scrivi(const char* nome, const std::string& s)
{
    std::FILE* f = std::fopen(nome, "wb");
    if (!f || std::fwrite(s.data(), 1, s.size(), f) != s.size() || std::fclose(f) != 0)
        std::abort();
}

std::string leggi(const char* nome)
{
    std::FILE* f = std::fopen(nome, "rb");
    if (!f)
        return "(assente)";
    std::string s;
    char b[256];
    for (size_t k; (k = std::fread(b, 1, sizeof b, f)) > 0;)
        s.append(b, k);
    std::fclose(f);
    return s;
}

void prepara(const uint8_t* dati, size_t n)
{
    for (const char* nome : {".c.giornale", "C.cal", ".C.cal.Ab3xYz", ".c.cal.Zz9zZz", "fuori"})
        ::unlink(nome);
    for (int i = 0; i < FILE_GIORNALE; i++) {
        ::unlink(NOMI_GIORNALE[i]);
        ::unlink(TEMPORANEI_GIORNALE[i]);
        scrivi(NOMI_GIORNALE[i], VECCHI_GIORNALE[i]);
        scrivi(TEMPORANEI_GIORNALE[i], NUOVI_GIORNALE[i]);
    }
    scrivi("C.cal", "altrui");
    scrivi(".C.cal.Ab3xYz", NUOVI_GIORNALE[1]);
    scrivi("fuori", NUOVI_GIORNALE[1]);
    if (::symlink("fuori", ".c.cal.Zz9zZz") != 0)
        std::abort();
    scrivi(".c.giornale", std::string(reinterpret_cast<const char*>(dati), n));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cartella_di_lavoro("ligar-giornale");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    prepara(dati, n);
    plat::begin_set_read("c", NOMI_GIORNALE, FILE_GIORNALE);
    plat::end_set_read();
    for (int i = 0; i < FILE_GIORNALE; i++) {
        struct stat st;
        std::string s = leggi(NOMI_GIORNALE[i]);
        if (::lstat(NOMI_GIORNALE[i], &st) != 0 || !S_ISREG(st.st_mode) ||
            (s != VECCHI_GIORNALE[i] && s != NUOVI_GIORNALE[i]))
            std::abort();
    }
    if (leggi("C.cal") != "altrui" || leggi("fuori") != NUOVI_GIORNALE[1])
        std::abort();
    return 0;
}
