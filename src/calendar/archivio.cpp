#include "calendar/archivio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "calendar/elenco.h"
#include "platform/dir.h"
#include "platform/fileset.h"
#include "platform/graphics.h"
#include "platform/name_check.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

constexpr int CAMPO_NUMERO = CAMPO_NUMERO_ARCHIVIO;
constexpr const char* ESTENSIONE = ".abc";

// Why the last name was refused, for the question bar.
plat::NameCheck nome_rifiutato;

// A name typed with a "/" would reach outside the current folder, where the
// archives live, and on Windows others are a stream or a device: it is
// taken as a file that cannot be opened or created. A hidden archive, or
// one of no name (".abc"), was always taken.
bool nome_file(const char* nome, char out[LUNG_FILE_ARCHIVIO])
{
    nome_rifiutato = plat::check_name(nome);
    if (nome_rifiutato.fault == plat::NameFault::Hidden || nome_rifiutato.fault == plat::NameFault::Empty)
        nome_rifiutato = {};
    if (nome_rifiutato.fault != plat::NameFault::None || std::strlen(nome) > static_cast<size_t>(LUNG_NOME_ARCHIVIO))
        return false;
    std::snprintf(out, LUNG_FILE_ARCHIVIO, "%s%s", nome, ESTENSIONE);
    return true;
}

// Archives brought over from DOS may be spelt "NAME.ABC", and an earlier
// build spelt accented names in code page 437; the listing shows them, so
// the name as listed must open them too. Only a plain file is read, and only
// as much of it as an archive can hold.
bool leggi_file_archivio(const char* file_archivio, unsigned char* dati, std::size_t* dim)
{
    static plat::ProgramFile trovato;
    plat::find_program_file(file_archivio, &trovato);
    return plat::read_whole_file(trovato.disk, dati, DIM_MAX_ARCHIVIO, dim) == plat::FileError::None;
}

// The leading integer of a field, as the decimal conversion reads it; the
// value is capped so that digits without end cannot overflow it.
int intero_come_atoi(const char* s)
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

// The bytes of a field; those a short file does not hold read as zero.
void campo(const unsigned char* dati, std::size_t dim, std::size_t da, char* out, std::size_t larghezza)
{
    std::memset(out, 0, larghezza);
    if (da < dim)
        std::memcpy(out, dati + da, std::min(larghezza, dim - da));
}

int leggi_numero(const unsigned char* dati, std::size_t dim, std::size_t da)
{
    char c[CAMPO_NUMERO + 1];
    campo(dati, dim, da, c, CAMPO_NUMERO);
    c[CAMPO_NUMERO] = '\0';
    return intero_come_atoi(c);
}

// A short file leaves a name as the reset left it; a name without its NUL
// is cut to the 20 characters a name may have.
void leggi_nome(const unsigned char* dati, std::size_t dim, std::size_t da, char* nome)
{
    if (da >= dim)
        return;
    char c[LUNG_NOME];
    campo(dati, dim, da, c, LUNG_NOME);
    c[LUNG_NOME - 1] = '\0';
    std::memcpy(nome, c, LUNG_NOME);
}

// A field of the file: the text, then zeros to its width.
unsigned char* scrivi_campo(unsigned char* p, const char* testo, size_t larghezza)
{
    std::memset(p, 0, larghezza);
    std::memcpy(p, testo, strnlen(testo, larghezza - 1));
    return p + larghezza;
}

unsigned char* scrivi_numero(unsigned char* p, int v)
{
    char testo[16];
    std::snprintf(testo, sizeof testo, "%d", v);
    return scrivi_campo(p, testo, CAMPO_NUMERO);
}

unsigned char buffer_archivio[DIM_MAX_ARCHIVIO];

}  // namespace

// The tables have room for 20 teams: anything else is not an archive of ours.
static bool in_tabelle(int n, int punti) { return n >= 1 && n <= MAX_SQUADRE && punti >= 2 && punti <= 15; }

bool leggi_archivio(const unsigned char* dati, std::size_t dim, int* n, int* punti)
{
    int letto_n = leggi_numero(dati, dim, 0);
    int letti_punti = leggi_numero(dati, dim, CAMPO_NUMERO);
    if (!in_tabelle(letto_n, letti_punti))
        return false;
    leggi_nome(dati, dim, 2 * CAMPO_NUMERO, squ_vis);
    for (int i = 0; i < letto_n; i++)
        leggi_nome(dati, dim, 2 * CAMPO_NUMERO + LUNG_NOME * static_cast<std::size_t>(i + 1), squadre[i]);
    *n = letto_n;
    *punti = letti_punti;
    return true;
}

std::size_t componi_archivio(unsigned char* buf, int n, int punti)
{
    if (n < 0 || n > MAX_SQUADRE)
        return 0;
    unsigned char* p = scrivi_numero(buf, n);
    p = scrivi_numero(p, punti);
    p = scrivi_campo(p, squ_vis, LUNG_NOME);
    for (int i = 0; i < n; i++)
        p = scrivi_campo(p, squadre[i], LUNG_NOME);
    return static_cast<std::size_t>(p - buf);
}

bool carica_archivio(const char* nome, int* n, int* punti)
{
    char file_archivio[LUNG_FILE_ARCHIVIO];
    std::size_t dim = 0;
    return nome_file(nome, file_archivio) && leggi_file_archivio(file_archivio, buffer_archivio, &dim) &&
           leggi_archivio(buffer_archivio, dim, n, punti);
}

// Whether the last save put the new archive in place, also when it failed after.
static bool archivio_compiuto = false;

// Written under its name in UTF-8, in place of an earlier spelling.
static bool scrivi_file_archivio(const char* file_archivio, const unsigned char* dati, std::size_t dim)
{
    static plat::ProgramFile trovato;
    plat::find_program_file(file_archivio, &trovato);
    const char* via[plat::OLDER_MAX];
    for (int i = 0; i < trovato.older; i++)
        via[i] = trovato.older_names[i];
    char disco[DIR_NAME_MAX];
    plat::disk_name(file_archivio, disco, sizeof disco);
    plat::FileOut f{disco, dati, dim};
    bool ok = plat::save_file_set(disco, &f, 1, plat::SaveMode::Replace, via, trovato.older) == plat::FileError::None;
    archivio_compiuto = plat::last_save_committed();
    return ok;
}

bool scrivi_archivio(const char* nome, int n, int punti)
{
    archivio_compiuto = false;
    char file_archivio[LUNG_FILE_ARCHIVIO];
    if (!nome_file(nome, file_archivio))
        return false;
    std::size_t dim = componi_archivio(buffer_archivio, n, punti);
    return dim != 0 && scrivi_file_archivio(file_archivio, buffer_archivio, dim);
}

bool archivio_importabile(const char* nome, const unsigned char* dati, std::size_t dim)
{
    char file_archivio[LUNG_FILE_ARCHIVIO];
    return nome_file(nome, file_archivio) && nome[0] && nome[0] != '.' &&
           in_tabelle(leggi_numero(dati, dim, 0), leggi_numero(dati, dim, CAMPO_NUMERO));
}

bool importa_archivio(const char* nome, const unsigned char* dati, std::size_t dim)
{
    archivio_compiuto = false;
    char file_archivio[LUNG_FILE_ARCHIVIO];
    return archivio_importabile(nome, dati, dim) && nome_file(nome, file_archivio) &&
           scrivi_file_archivio(file_archivio, dati, dim);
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
        // Past the rename the new archive is the one on the disk.
        char perche[40];
        plat::name_fault_text(nome_rifiutato, perche, sizeof perche);
        domanda(archivio_compiuto ? "Archivio salvato, ma il disco ha dato errore"
                : perche[0]       ? perche
                                  : "Errore scrittura file",
                BLACK);
        Leggi_Tasto();
    }
}
