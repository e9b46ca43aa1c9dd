#include "files/file_campionato.h"

#include <cstdio>
#include <cstring>

#include "files/formato.h"
#include "platform/dir.h"
#include "platform/filesync.h"

namespace {

const char* const ESTENSIONI[3] = {"rsl", "cal", "rec"};

// A name typed with a "/" would reach outside the current folder, where the
// championships live; it is taken as a file that cannot be opened. A base name
// longer than `file` can hold could not be proposed again at the next save.
bool base_valida(const char* base)
{
    size_t n = std::strlen(base);
    return n > 0 && n < LUNG_FILE && !std::strchr(base, '/');
}


bool scrivi_temporaneo(const char* nome, int i, int nsquadre, int ngiornate, int punti_vittoria)
{
    std::remove(nome);  // left over from a save that was cut short
    std::FILE* f = std::fopen(nome, "wb");
    if (!f)
        return false;
    int e = i == 0 ? scrivi_rsl(f, nsquadre, ngiornate, punti_vittoria) : i == 1 ? scrivi_cal(f, nsquadre)
                                                                                 : scrivi_rec(f, nsquadre);
    if (!file_sync(f))
        e = -1;
    if (std::fclose(f) != 0)
        e = -1;
    return e == 0;
}

// Read and checked here, so that a failed load leaves memory alone.
CampionatoLetto letto;

}  // namespace

int elenco_campionati(char elenco[MAX_ELENCO][LUNG_FILE])
{
    int n = 0;
    dir_search r;
    for (int e = findfirst("*.cal", &r); e == 0 && n < MAX_ELENCO; e = findnext(&r)) {
        size_t l = std::strlen(r.name);
        if (l < 5 || l - 4 >= LUNG_FILE)
            continue;
        std::memcpy(elenco[n], r.name, l - 4);
        elenco[n][l - 4] = '\0';
        n++;
    }
    return n;
}

bool nome_su_disco(const char* base, const char* estensione, char nome[LUNG_NOME_FILE])
{
    std::snprintf(nome, LUNG_NOME_FILE, "%s.%s", base, estensione);
    if (!base_valida(base))
        return false;
    size_t l = std::strlen(base);
    char modello[8];
    std::snprintf(modello, sizeof modello, "*.%s", estensione);
    bool trovato = false;
    dir_search r;
    for (int e = findfirst(modello, &r); e == 0; e = findnext(&r)) {
        if (std::strlen(r.name) != l + 4 || std::memcmp(r.name, base, l) != 0)
            continue;
        // Both spellings present: the one we would write ourselves wins.
        if (!trovato || std::strcmp(r.name + l + 1, estensione) == 0)
            std::memcpy(nome, r.name, l + 5);
        trovato = true;
    }
    return trovato;
}

int salva_campionato(const char* base, int nsquadre, int ngiornate, int punti_vittoria)
{
    if (!base_valida(base) || nsquadre < 1 || nsquadre > MAX_SQUADRE)
        return CAMPIONATO_NON_SALVATO;
    char nome[3][LUNG_NOME_FILE];
    char temporaneo[3][LUNG_NOME_FILE + 2];
    for (int i = 0; i < 3; i++) {
        nome_su_disco(base, ESTENSIONI[i], nome[i]);
        if (!file_replaceable(nome[i]))
            return CAMPIONATO_NON_SALVATO;
        // Hidden, so that a save cut short never shows in the listing.
        std::snprintf(temporaneo[i], sizeof temporaneo[i], ".%.*s~", LUNG_NOME_FILE - 1, nome[i]);
    }
    for (int i = 0; i < 3; i++) {
        if (!scrivi_temporaneo(temporaneo[i], i, nsquadre, ngiornate, punti_vittoria)) {
            for (int k = 0; k <= i; k++)
                std::remove(temporaneo[k]);
            return CAMPIONATO_NON_SALVATO;
        }
    }
    for (int i = 0; i < 3; i++) {
        if (std::rename(temporaneo[i], nome[i]) != 0) {
            for (int k = i; k < 3; k++)
                std::remove(temporaneo[k]);
            return CAMPIONATO_NON_SALVATO;
        }
    }
    folder_sync();
    return CAMPIONATO_OK;
}

int carica_campionato(const char* base, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria,
                      char* base_caricata, char nome_file[LUNG_NOME_FILE])
{
    for (int i = 0; i < 3; i++) {
        if (!nome_su_disco(base, ESTENSIONI[i], nome_file))
            return CAMPIONATO_NON_TROVATO;
        std::FILE* f = std::fopen(nome_file, "rb");
        if (!f)
            return CAMPIONATO_NON_TROVATO;
        int e = i == 0 ? leggi_rsl(f, &letto) : i == 1 ? leggi_cal(f, &letto) : leggi_rec(f, &letto);
        bool illeggibile = std::ferror(f) != 0;
        std::fclose(f);
        if (illeggibile)
            return CAMPIONATO_NON_TROVATO;
        if (e != LETTURA_OK)
            return CAMPIONATO_NON_VALIDO;
    }
    adotta_campionato(&letto, nsquadre, ngiornate, punti_vittoria);
    std::strcpy(base_caricata, base);
    return CAMPIONATO_OK;
}
