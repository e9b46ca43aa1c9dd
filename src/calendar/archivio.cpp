#include "calendar/archivio.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "calendar/elenco.h"
#include "platform/dir.h"
#include "platform/filesync.h"
#include "platform/graphics.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

constexpr int CAMPO_NUMERO = 40;
constexpr const char* ESTENSIONE = ".abc";

// A name typed with a "/" would reach outside the current folder, where the
// archives live: it is taken as a file that cannot be opened or created.
bool nome_file(const char* nome, char out[LUNG_FILE_ARCHIVIO])
{
    if (std::strchr(nome, '/') || std::strlen(nome) > static_cast<size_t>(LUNG_NOME_ARCHIVIO))
        return false;
    std::snprintf(out, LUNG_FILE_ARCHIVIO, "%s%s", nome, ESTENSIONE);
    return true;
}

// Archives brought over from DOS may be spelt "NAME.ABC"; the listing shows
// them, so the name as listed must open them too.
std::FILE* apri_in_lettura(const char* nome, const char* file_archivio)
{
    std::FILE* f = std::fopen(file_archivio, "rb");
    if (f)
        return f;
    size_t l = std::strlen(nome);
    dir_search r;
    for (int e = findfirst("*.abc", &r); e == 0; e = findnext(&r)) {
        if (std::strlen(r.name) == l + 4 && std::memcmp(r.name, nome, l) == 0)
            return std::fopen(r.name, "rb");
    }
    return nullptr;
}

// The leading integer of a field, as the decimal conversion reads it; the
// value is capped so that digits without end cannot overflow it.
int intero_iniziale(const char* s)
{
    while (std::isspace(static_cast<unsigned char>(*s)))
        s++;
    bool meno = *s == '-';
    if (*s == '-' || *s == '+')
        s++;
    long v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*s)); s++)
        if (v < 1000000)
            v = v * 10 + (*s - '0');
    return static_cast<int>(meno ? -v : v);
}

int leggi_numero(std::FILE* f)
{
    char campo[CAMPO_NUMERO + 1] = {};
    std::fread(campo, 1, CAMPO_NUMERO, f);
    return intero_iniziale(campo);
}

// A short file leaves a field as the reset left it; a name without its NUL
// is cut to the 20 characters a name may have.
void leggi_nome(std::FILE* f, char* nome)
{
    char campo[LUNG_NOME] = {};
    if (std::fread(campo, 1, LUNG_NOME, f) == 0)
        return;
    campo[LUNG_NOME - 1] = '\0';
    std::memcpy(nome, campo, LUNG_NOME);
}

bool scrivi_campo(std::FILE* f, const char* testo, size_t larghezza)
{
    char campo[CAMPO_NUMERO] = {};
    std::memcpy(campo, testo, strnlen(testo, larghezza - 1));
    return std::fwrite(campo, 1, larghezza, f) == larghezza;
}

bool scrivi_numero(std::FILE* f, int v)
{
    char testo[16];
    std::snprintf(testo, sizeof testo, "%d", v);
    return scrivi_campo(f, testo, CAMPO_NUMERO);
}


}  // namespace

bool carica_archivio(const char* nome, int* n, int* punti)
{
    char file_archivio[LUNG_FILE_ARCHIVIO];
    if (!nome_file(nome, file_archivio))
        return false;
    std::FILE* f = apri_in_lettura(nome, file_archivio);
    if (!f)
        return false;
    int letto_n = leggi_numero(f);
    int letti_punti = leggi_numero(f);
    // The tables have room for 20 teams: anything else is not an archive of ours.
    if (letto_n < 1 || letto_n > MAX_SQUADRE || letti_punti < 2 || letti_punti > 15) {
        std::fclose(f);
        return false;
    }
    leggi_nome(f, squ_vis);
    for (int i = 0; i < letto_n; i++)
        leggi_nome(f, squadre[i]);
    std::fclose(f);
    *n = letto_n;
    *punti = letti_punti;
    return true;
}

bool scrivi_archivio(const char* nome, int n, int punti)
{
    char file_archivio[LUNG_FILE_ARCHIVIO];
    if (n < 0 || n > MAX_SQUADRE || !nome_file(nome, file_archivio) || !file_replaceable(file_archivio))
        return false;
    // Hidden, so that a save cut short never shows in the listing, and
    // renamed only when whole, so that it never costs the archive it replaces.
    char temporaneo[LUNG_FILE_ARCHIVIO + 2];
    std::snprintf(temporaneo, sizeof temporaneo, ".%s~", file_archivio);
    std::remove(temporaneo);
    std::FILE* f = std::fopen(temporaneo, "wb");
    if (!f)
        return false;
    bool ok = scrivi_numero(f, n) && scrivi_numero(f, punti) && scrivi_campo(f, squ_vis, LUNG_NOME);
    for (int i = 0; ok && i < n; i++)
        ok = scrivi_campo(f, squadre[i], LUNG_NOME);
    if (!file_sync(f))
        ok = false;
    if (std::fclose(f) != 0)
        ok = false;
    if (!ok || std::rename(temporaneo, file_archivio) != 0) {
        std::remove(temporaneo);
        return false;
    }
    folder_sync();
    return true;
}

void salvarchivio(int n, int punti)
{
    barra_domande();
    Scrivo_in_XY(25, 455, DEFAULT_FONT, 1, 0, BLACK, "Vuoi salvarlo come archivio ?[s/n]");
    if (!input())
        return;
    barra_domande();
    char nome[LUNG_NOME_ARCHIVIO + 1] = "";
    Input_Str("Nome : ", nome, LUNG_NOME_ARCHIVIO, BLACK, 120, 455, 0);
    if (!scrivi_archivio(nome, n, punti)) {
        domanda("Errore scrittura file", BLACK);
        Leggi_Tasto();
    }
}
