#include "files/file_campionato.h"

#include <cstdio>
#include <cstring>

#include "files/formato.h"
#include "platform/dir.h"
#include "platform/fileset.h"

namespace {

const char* const ESTENSIONI[3] = {"rsl", "cal", "rec"};

constexpr const char* NOME_RECUPERO = "recupero";
constexpr int MAX_RECUPERI = 99;

// A name typed with a "/" would reach outside the current folder, where the
// championships live; one beginning with "." would be hidden, never listed.
// A base name longer than `file` can hold could not be proposed again at the
// next save.
int controlla_base(const char* base)
{
    std::size_t n = std::strlen(base);
    if (n == 0 || n >= static_cast<std::size_t>(LUNG_FILE))
        return CAMPIONATO_NOME_VUOTO;
    if (std::strchr(base, '/'))
        return CAMPIONATO_NOME_BARRA;
    if (base[0] == '.')
        return CAMPIONATO_NOME_PUNTO;
    return CAMPIONATO_OK;
}

int esito_di(plat::FileError e)
{
    switch (e) {
    case plat::FileError::None: return CAMPIONATO_OK;
    case plat::FileError::Busy: return CAMPIONATO_IN_USO;
    case plat::FileError::NoSpace: return CAMPIONATO_DISCO_PIENO;
    case plat::FileError::NoPermission: return CAMPIONATO_PERMESSO;
    case plat::FileError::ReadOnly: return CAMPIONATO_SOLA_LETTURA;
    case plat::FileError::NotAFile: return CAMPIONATO_NON_FILE;
    case plat::FileError::Exists: return CAMPIONATO_ESISTE;
    case plat::FileError::Changed: return CAMPIONATO_CAMBIATO;
    default: return CAMPIONATO_NON_SALVATO;
    }
}

// The files as bytes, read from or written to the disk whole.
unsigned char buffer_rsl[LETTURA_MAX_RSL];
unsigned char buffer_cal[DIM_MAX_CAL];
unsigned char buffer_rec[DIM_MAX_REC];

// Read and checked here, so that a failed load leaves memory alone.
CampionatoLetto letto;

// Whether the last save put its new files in place, also when it failed after.
bool compiuto = false;

// The championship in memory as the bytes of its three files, in the buffers.
bool in_buffer(int nsquadre, int ngiornate, int punti_vittoria, std::size_t dim[3])
{
    dim[0] = scrivi_rsl(buffer_rsl, DIM_MAX_RSL, nsquadre, ngiornate, punti_vittoria);
    dim[1] = scrivi_cal(buffer_cal, sizeof buffer_cal, nsquadre);
    dim[2] = scrivi_rec(buffer_rec, sizeof buffer_rec, nsquadre);
    return dim[0] && dim[1] && dim[2];
}

void nome_programma(const char* base, const char* estensione, char nome[LUNG_NOME_FILE])
{
    std::snprintf(nome, LUNG_NOME_FILE, "%s.%s", base, estensione);
}

constexpr int MAX_VECCHI = 3 * (plat::OLDER_MAX + 1);

// The names a save of base writes, in UTF-8 whatever the disk held, and the
// files of an earlier spelling that it takes over from.
struct NomiInsieme {
    char set[LUNG_NOME_FILE];  // the journal's, the base name in UTF-8
    char nome[3][LUNG_NOME_FILE];
    char vecchi[MAX_VECCHI][LUNG_NOME_FILE];
    const char* via[MAX_VECCHI];
    int n_vecchi;
};

void aggiungi_vecchio(NomiInsieme* n, const char* nome)
{
    for (int i = 0; i < n->n_vecchi; i++)
        if (std::strcmp(n->vecchi[i], nome) == 0)
            return;
    if (n->n_vecchi == MAX_VECCHI)
        return;
    std::snprintf(n->vecchi[n->n_vecchi], LUNG_NOME_FILE, "%.*s", LUNG_NOME_FILE - 1, nome);
    n->via[n->n_vecchi] = n->vecchi[n->n_vecchi];
    n->n_vecchi++;
}

void nomi_insieme(const char* base, NomiInsieme* n)
{
    static plat::ProgramFile trovato;
    n->n_vecchi = 0;
    plat::disk_name(base, n->set, sizeof n->set);
    char nome[LUNG_NOME_FILE];
    for (int i = 0; i < 3; i++) {
        nome_programma(base, ESTENSIONI[i], nome);
        // Named too when they are gone: a save stopped half-way through
        // their removal must still be finished.
        if (std::strcmp(n->set, base) != 0)
            aggiungi_vecchio(n, nome);
        plat::find_program_file(nome, &trovato);
        std::snprintf(n->nome[i], LUNG_NOME_FILE, "%.*s", LUNG_NOME_FILE - 1, trovato.disk);
        for (int k = 0; k < trovato.older; k++) {
            aggiungi_vecchio(n, trovato.older_names[k]);
            // A file only the earlier spelling holds is written afresh in UTF-8.
            if (std::strcmp(trovato.older_names[k], trovato.disk) == 0)
                plat::disk_name(nome, n->nome[i], LUNG_NOME_FILE);
        }
    }
}

int salva_con(const char* base, int nsquadre, int ngiornate, int punti_vittoria, plat::SaveMode modo)
{
    static NomiInsieme n;
    std::size_t dim[3];
    if (!in_buffer(nsquadre, ngiornate, punti_vittoria, dim))
        return CAMPIONATO_NON_SALVATO;
    nomi_insieme(base, &n);
    plat::FileOut parti[3] = {
        {n.nome[0], buffer_rsl, dim[0]},
        {n.nome[1], buffer_cal, dim[1]},
        {n.nome[2], buffer_rec, dim[2]},
    };
    int e = esito_di(plat::save_file_set(n.set, parti, 3, modo, n.via, n.n_vecchi));
    compiuto = plat::last_save_committed();
    return e;
}

}  // namespace

void testo_esito(int esito, const char* nome_file, char* testo, std::size_t dim)
{
    const char* nome = nome_file ? nome_file : "";
    switch (esito) {
    case CAMPIONATO_OK: std::snprintf(testo, dim, "%s", ""); return;
    case CAMPIONATO_NON_TROVATO: std::snprintf(testo, dim, "File %s non trovato !!", nome); return;
    case CAMPIONATO_NON_VALIDO: std::snprintf(testo, dim, "File %s non valido !!", nome); return;
    case CAMPIONATO_ILLEGGIBILE: std::snprintf(testo, dim, "File %s illeggibile !!", nome); return;
    case CAMPIONATO_IN_USO:
        if (nome_file)
            std::snprintf(testo, dim, "File %s in uso !!", nome);
        else
            std::snprintf(testo, dim, "%s", "File in uso da un'altra copia");
        return;
    case CAMPIONATO_NON_FILE:
        if (nome_file) {
            std::snprintf(testo, dim, "File %s non \x8A un file !!", nome);
            return;
        }
        break;
    default: break;
    }
    const char* motivo = "Errore di scrittura sul disco";
    switch (esito) {
    case CAMPIONATO_NOME_VUOTO: motivo = "Nessun nome: dati non salvati"; break;
    case CAMPIONATO_NOME_BARRA: motivo = "\"/\" nel nome non ammesso"; break;
    case CAMPIONATO_NOME_PUNTO: motivo = "\".\" iniziale non ammesso"; break;
    case CAMPIONATO_DISCO_PIENO: motivo = "Disco pieno"; break;
    case CAMPIONATO_PERMESSO: motivo = "Scrittura non permessa"; break;
    case CAMPIONATO_SOLA_LETTURA: motivo = "Disco di sola lettura"; break;
    case CAMPIONATO_NON_FILE: {
        // The lock or the journal in the way: said by its name, which the
        // user can find in the folder, when the line has room for it.
        const char* ostacolo = plat::file_obstacle();
        if (ostacolo[0] == '.' && std::strlen(ostacolo) <= 16) {
            std::snprintf(testo, dim, "%s non \x8A un file", ostacolo);
            return;
        }
        motivo = ostacolo[0] == '.' ? "Un file nascosto non \x8A un file" : "Quel nome non \x8A di un file";
        break;
    }
    case CAMPIONATO_CAMBIATO: motivo = "File sostituito da altri"; break;
    case CAMPIONATO_ESISTE: motivo = "Nome gi\x85 usato"; break;
    default: break;
    }
    std::snprintf(testo, dim, "%s", motivo);
}

int elenco_campionati(char elenco[MAX_ELENCO][LUNG_FILE])
{
    return plat::list_program_names("*.cal", &elenco[0][0], LUNG_FILE, MAX_ELENCO);
}

bool nome_su_disco(const char* base, const char* estensione, char nome[LUNG_NOME_FILE])
{
    static plat::ProgramFile trovato;
    char programma[LUNG_NOME_FILE];
    nome_programma(base, estensione, programma);
    bool presente = controlla_base(base) == CAMPIONATO_OK && plat::find_program_file(programma, &trovato);
    if (!presente)
        plat::disk_name(programma, trovato.disk, sizeof trovato.disk);
    std::snprintf(nome, LUNG_NOME_FILE, "%.*s", LUNG_NOME_FILE - 1, trovato.disk);
    return presente;
}

int salva_campionato(const char* base, int nsquadre, int ngiornate, int punti_vittoria)
{
    compiuto = false;
    int e = controlla_base(base);
    if (e != CAMPIONATO_OK)
        return e;
    return salva_con(base, nsquadre, ngiornate, punti_vittoria, plat::SaveMode::Replace);
}

int salva_campionato_nuovo(const char* base, int nsquadre, int ngiornate, int punti_vittoria)
{
    compiuto = false;
    int e = controlla_base(base);
    if (e != CAMPIONATO_OK)
        return e;
    return salva_con(base, nsquadre, ngiornate, punti_vittoria, plat::SaveMode::New);
}

bool salvataggio_compiuto() { return compiuto; }

int salva_recupero(int nsquadre, int ngiornate, int punti_vittoria, char base[LUNG_FILE])
{
    compiuto = false;
    int e = CAMPIONATO_ESISTE;
    for (int k = 1; k <= MAX_RECUPERI && e == CAMPIONATO_ESISTE; k++) {
        if (k == 1)
            std::snprintf(base, LUNG_FILE, "%s", NOME_RECUPERO);
        else
            std::snprintf(base, LUNG_FILE, "%s%d", NOME_RECUPERO, k);
        char nome[LUNG_NOME_FILE];
        bool preso = false;
        for (const char* estensione : ESTENSIONI)
            preso = nome_su_disco(base, estensione, nome) || preso;
        if (!preso)
            e = salva_con(base, nsquadre, ngiornate, punti_vittoria, plat::SaveMode::New);
    }
    return e;
}

bool salvato_cosi(const char* base, int nsquadre, int ngiornate, int punti_vittoria)
{
    static unsigned char su_disco[DIM_MAX_CAL + 1];
    const unsigned char* buffer[3] = {buffer_rsl, buffer_cal, buffer_rec};
    std::size_t dim[3];
    if (controlla_base(base) != CAMPIONATO_OK || !in_buffer(nsquadre, ngiornate, punti_vittoria, dim))
        return false;
    for (int i = 0; i < 3; i++) {
        char nome[LUNG_NOME_FILE];
        std::size_t letti = 0;
        if (!nome_su_disco(base, ESTENSIONI[i], nome) ||
            plat::read_whole_file(nome, su_disco, sizeof su_disco, &letti) != plat::FileError::None ||
            letti != dim[i] || std::memcmp(su_disco, buffer[i], letti) != 0)
            return false;
    }
    return true;
}

namespace {

// The file's name as the messages say it: the program's, the extension as
// the disk spells it.
void nome_detto(const char* base, const char* disco, char nome_file[LUNG_NOME_FILE])
{
    const char* punto = std::strrchr(disco, '.');
    std::snprintf(nome_file, LUNG_NOME_FILE, "%s%s", base, punto ? punto : "");
}

// Finishes a save of base cut short, under each spelling a save may have
// given its journal, and leaves the set's lock taken for the reading.
plat::FileError inizia_lettura(const char* base)
{
    static NomiInsieme n;
    nomi_insieme(base, &n);
    const char* nomi[MAX_VECCHI + 6];
    int quanti = 0;
    for (int i = 0; i < n.n_vecchi; i++)
        nomi[quanti++] = n.vecchi[i];
    // The earlier spelling's own journal first, knowing only its files, so
    // that the new spelling's files waiting to be renamed are left alone.
    if (std::strcmp(n.set, base) != 0) {
        plat::FileError e = plat::begin_set_read(base, nomi, quanti);
        plat::end_set_read();
        if (e != plat::FileError::None)
            return e;
    }
    static char trovato[3][LUNG_NOME_FILE];
    for (int i = 0; i < 3; i++) {
        nome_su_disco(base, ESTENSIONI[i], trovato[i]);
        nomi[quanti++] = trovato[i];
        nomi[quanti++] = n.nome[i];
    }
    return plat::begin_set_read(n.set, nomi, quanti);
}

}  // namespace

int carica_campionato(const char* base, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria,
                      char* base_caricata, char nome_file[LUNG_NOME_FILE])
{
    char nome[3][LUNG_NOME_FILE];
    bool presenti[3];
    if (controlla_base(base) != CAMPIONATO_OK) {
        nome_detto(base, ".rsl", nome_file);
        return CAMPIONATO_NON_TROVATO;
    }
    // A save cut short may still have to be finished, and may have been the
    // first of this name: the names are looked up afterwards.
    plat::FileError avvio = inizia_lettura(base);
    if (avvio != plat::FileError::None) {
        // The lock or the journal stopped it, not a file of the set.
        const char* ostacolo = plat::file_obstacle();
        if (!ostacolo[0] || !plat::program_name(ostacolo, nome_file, LUNG_NOME_FILE))
            nome_detto(base, ".rsl", nome_file);
        return avvio == plat::FileError::Busy       ? CAMPIONATO_IN_USO
               : avvio == plat::FileError::NotAFile ? CAMPIONATO_NON_FILE
                                                    : CAMPIONATO_ILLEGGIBILE;
    }
    unsigned char* buffer[3] = {buffer_rsl, buffer_cal, buffer_rec};
    const std::size_t dim_buffer[3] = {sizeof buffer_rsl, sizeof buffer_cal, sizeof buffer_rec};
    FileLetto parti[3];
    char detto[3][LUNG_NOME_FILE];
    int esito = CAMPIONATO_OK;
    for (int i = 0; i < 3 && esito == CAMPIONATO_OK; i++) {
        presenti[i] = nome_su_disco(base, ESTENSIONI[i], nome[i]);
        nome_detto(base, nome[i], detto[i]);
        std::memcpy(nome_file, detto[i], LUNG_NOME_FILE);
        parti[i].dati = buffer[i];
        plat::FileError e = presenti[i] ? plat::read_whole_file(nome[i], buffer[i], dim_buffer[i], &parti[i].dim)
                                        : plat::FileError::Missing;
        if (e != plat::FileError::None)
            esito = e == plat::FileError::Missing    ? CAMPIONATO_NON_TROVATO
                    : e == plat::FileError::NotAFile ? CAMPIONATO_NON_FILE
                                                     : CAMPIONATO_ILLEGGIBILE;
    }
    plat::end_set_read();
    if (esito != CAMPIONATO_OK)
        return esito;
    int parte = 0;
    if (leggi_campionato(parti, &letto, &parte) != LETTURA_OK) {
        std::memcpy(nome_file, detto[parte], LUNG_NOME_FILE);
        return CAMPIONATO_NON_VALIDO;
    }
    adotta_campionato(&letto, nsquadre, ngiornate, punti_vittoria);
    std::strcpy(base_caricata, base);
    return CAMPIONATO_OK;
}
