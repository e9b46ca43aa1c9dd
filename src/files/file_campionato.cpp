#include "files/file_campionato.h"

#include <cstdio>
#include <cstring>

#include "files/formato.h"
#include "platform/dir.h"
#include "platform/fileset.h"
#include "platform/name_check.h"
#include "platform/places.h"

namespace {

// This order is also that of the names, sizes and buffers in the functions below, and of the part
// index that leggi_campionato gives back; they must change together.
const char* const ESTENSIONI[3] = {"rsl", "cal", "rec"};

constexpr const char* NOME_RECUPERO = "recupero";

// Whether recupero_caricato lies in the state folder rather than here.
bool recupero_nello_stato = false;

// Why the last name was refused, for the words of its outcome.
plat::NameCheck nome_rifiutato;

// A name typed with a "/" would reach outside the current folder, where the
// championships live; one beginning with "." would be hidden, never listed;
// on Windows others are a stream or a device (platform/name_check.h).
// A base name longer than `file` can hold could not be proposed again at the
// next save.
int controlla_base(const char* base)
{
    std::size_t n = std::strlen(base);
    if (n == 0 || n >= static_cast<std::size_t>(LUNG_FILE))
        return CAMPIONATO_NOME_VUOTO;
    nome_rifiutato = plat::check_name(base);
    switch (nome_rifiutato.fault) {
    case plat::NameFault::None: return CAMPIONATO_OK;
    case plat::NameFault::Separator: return CAMPIONATO_NOME_BARRA;
    case plat::NameFault::Hidden: return CAMPIONATO_NOME_PUNTO;
    default: return CAMPIONATO_NOME_SISTEMA;
    }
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

// The files as bytes, read from or written to the disk whole; a byte more
// than any can hold, so that a longer file is seen to be one.
unsigned char buffer_rsl[LETTURA_MAX_RSL + 1];
unsigned char buffer_cal[DIM_MAX_CAL + 1];
unsigned char buffer_rec[DIM_MAX_REC + 1];

// Read and checked here, so that a failed load leaves memory alone.
CampionatoLetto letto;

// Whether the last save put its new files in place, also when it failed after.
bool compiuto = false;

// The championship in memory as the bytes of its three files, in the buffers.
bool in_buffer(int nsquadre, int ngiornate, int punti_vittoria, std::size_t dim[3])
{
    // The limit is DIM_MAX_RSL and not the size of the buffer, which is dimensioned for what a
    // load may read.
    dim[0] = scrivi_rsl(buffer_rsl, DIM_MAX_RSL, nsquadre, ngiornate, punti_vittoria);
    dim[1] = scrivi_cal(buffer_cal, sizeof buffer_cal, nsquadre);
    dim[2] = scrivi_rec(buffer_rec, sizeof buffer_rec, nsquadre);
    // A writer returns 0 when the number of teams is out of range or its buffer is full; a single
    // 0 stops the save before the disk is touched.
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

// A recovery's own file beside its three: where it came from, a line of
// the championship's name (code page 437), empty for none.
constexpr const char* TESTA_ORIGINE = "LIGAR RECUPERO 1\r\n";
constexpr std::size_t DIM_MAX_ORIGINE = 64;
unsigned char buffer_origine[DIM_MAX_ORIGINE];

// Taken only whole, and only a name a save could have been given.
bool leggi_origine(const unsigned char* dati, std::size_t dim, char origine[LUNG_FILE])
{
    std::size_t testa = std::strlen(TESTA_ORIGINE);
    if (dim < testa + 2 || std::memcmp(dati, TESTA_ORIGINE, testa) != 0 || dati[dim - 2] != '\r' ||
        dati[dim - 1] != '\n')
        return false;
    std::size_t l = dim - testa - 2;
    if (l >= static_cast<std::size_t>(LUNG_FILE) || std::memchr(dati + testa, '\0', l) ||
        std::memchr(dati + testa, '\n', l) || std::memchr(dati + testa, '\r', l))
        return false;
    std::memcpy(origine, dati + testa, l);
    origine[l] = '\0';
    return l == 0 || controlla_base(origine) == CAMPIONATO_OK;
}

void nome_origine(const char* base, char nome[LUNG_NOME_FILE])
{
    std::snprintf(nome, LUNG_NOME_FILE, ".%s.origine", base);
}

// The names of every recovery the folder may hold: a save of a championship
// loaded from one removes it in its own journal, which its readers must then
// take as theirs.
constexpr int NOMI_RECUPERO = 4 * MAX_RECUPERI;
const char* const* nomi_dei_recuperi()
{
    static char nomi[NOMI_RECUPERO][LUNG_FILE + 12];
    static const char* puntatori[NOMI_RECUPERO];
    if (!puntatori[0]) {
        for (int k = 1; k <= MAX_RECUPERI; k++) {
            char base[LUNG_FILE];
            recupero_numero(k, base);
            for (int i = 0; i < 4; i++) {
                char* n = nomi[4 * (k - 1) + i];
                if (i < 3)
                    std::snprintf(n, LUNG_FILE + 12, "%s.%s", base, ESTENSIONI[i]);
                else
                    std::snprintf(n, LUNG_FILE + 12, ".%s.origine", base);
                puntatori[4 * (k - 1) + i] = n;
            }
        }
    }
    return puntatori;
}

// The three files of base, the recovery's own file when origine is given,
// and, when the championship came from a recovery, that recovery's removal.
int salva_con(const char* base, int nsquadre, int ngiornate, int punti_vittoria, plat::SaveMode modo,
              const char* origine = nullptr)
{
    static NomiInsieme n;
    std::size_t dim[3];
    if (!in_buffer(nsquadre, ngiornate, punti_vittoria, dim))
        return CAMPIONATO_NON_SALVATO;
    nomi_insieme(base, &n);
    char nome_or[LUNG_NOME_FILE];
    nome_origine(base, nome_or);
    int dim_or = std::snprintf(reinterpret_cast<char*>(buffer_origine), sizeof buffer_origine, "%s%s\r\n",
                               TESTA_ORIGINE, origine ? origine : "");
    plat::FileOut parti[4] = {
        {n.nome[0], buffer_rsl, dim[0]},
        {n.nome[1], buffer_cal, dim[1]},
        {n.nome[2], buffer_rec, dim[2]},
        {nome_or, buffer_origine, static_cast<std::size_t>(dim_or)},
    };
    // The recovery goes once its championship is in place; one in the
    // state folder, apart, after this save.
    bool via_recupero =
        !origine && recupero_caricato[0] && !recupero_nello_stato && std::strcmp(recupero_caricato, base) != 0;
    if (via_recupero) {
        char nome[LUNG_NOME_FILE];
        for (int i = 0; i < 3; i++) {
            nome_su_disco(recupero_caricato, ESTENSIONI[i], nome);
            aggiungi_vecchio(&n, nome);
        }
        nome_origine(recupero_caricato, nome);
        aggiungi_vecchio(&n, nome);
    }
    int e = esito_di(plat::save_file_set(n.set, parti, origine ? 4 : 3, modo, n.via, n.n_vecchi));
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
    case CAMPIONATO_IN_USO: {
        // A copy on another machine (where the folder is shared) is named,
        // since nothing here can end it.
        const char* macchina = plat::lock_holder_elsewhere();
        if (nome_file && macchina[0])
            std::snprintf(testo, dim, "File %s in uso su %s !!", nome, macchina);
        else if (nome_file)
            std::snprintf(testo, dim, "File %s in uso !!", nome);
        else if (macchina[0])
            std::snprintf(testo, dim, "In uso su %.20s", macchina);
        else
            std::snprintf(testo, dim, "%s", "File in uso da un'altra copia");
        return;
    }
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
    case CAMPIONATO_NOME_BARRA:
    case CAMPIONATO_NOME_PUNTO:
    case CAMPIONATO_NOME_SISTEMA: plat::name_fault_text(nome_rifiutato, testo, dim); return;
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

void recupero_numero(int k, char base[LUNG_FILE])
{
    if (k == 1)
        std::snprintf(base, LUNG_FILE, "%s", NOME_RECUPERO);
    else
        std::snprintf(base, LUNG_FILE, "%s%d", NOME_RECUPERO, k);
}

int salva_campionato(const char* base, int nsquadre, int ngiornate, int punti_vittoria)
{
    compiuto = false;
    int e = controlla_base(base);
    if (e != CAMPIONATO_OK)
        return e;
    e = salva_con(base, nsquadre, ngiornate, punti_vittoria, plat::SaveMode::Replace);
    if (e == CAMPIONATO_OK && recupero_caricato[0]) {
        // The work is in its championship now; a recovery in the state
        // folder could not go with it in one save.
        if (recupero_nello_stato && std::strcmp(recupero_caricato, base) != 0) {
            char dove[1024];
            if (plat::enter_state_folder(dove, sizeof dove)) {
                elimina_recupero(recupero_caricato);
                plat::leave_state_folder();
            }
        }
        recupero_caricato[0] = '\0';
    }
    return e;
}

int salva_campionato_nuovo(const char* base, int nsquadre, int ngiornate, int punti_vittoria)
{
    compiuto = false;
    int e = controlla_base(base);
    if (e != CAMPIONATO_OK)
        return e;
    return salva_con(base, nsquadre, ngiornate, punti_vittoria, plat::SaveMode::New);
}

int controlla_importazione(const char* base, const FileLetto parti[3], int* parte)
{
    *parte = PARTE_RSL;
    int e = controlla_base(base);
    if (e != CAMPIONATO_OK)
        return e;
    return leggi_campionato(parti, &letto, parte) == LETTURA_OK ? CAMPIONATO_OK : CAMPIONATO_NON_VALIDO;
}

int importa_campionato(const char* base, const FileLetto parti[3], int* parte)
{
    compiuto = false;
    int e = controlla_importazione(base, parti, parte);
    if (e != CAMPIONATO_OK)
        return e;
    static NomiInsieme n;
    nomi_insieme(base, &n);
    // A recovery's mark left beside files that are no recovery would have
    // the next load take them for one (only a recovery's name has one, and
    // its readers know it).
    char nome_or[LUNG_NOME_FILE];
    nome_origine(base, nome_or);
    if (std::FILE* vecchio = plat::open_regular_file(nome_or)) {
        std::fclose(vecchio);
        aggiungi_vecchio(&n, nome_or);
    }
    plat::FileOut f[3];
    for (int i = 0; i < 3; i++)
        f[i] = {n.nome[i], parti[i].dati, parti[i].dim};
    e = esito_di(plat::save_file_set(n.set, f, 3, plat::SaveMode::Replace, n.via, n.n_vecchi));
    compiuto = plat::last_save_committed();
    return e;
}

bool salvataggio_compiuto() { return compiuto; }

int salva_recupero(int nsquadre, int ngiornate, int punti_vittoria, const char* origine, char base[LUNG_FILE])
{
    compiuto = false;
    int e = CAMPIONATO_ESISTE;
    for (int k = 1; k <= MAX_RECUPERI && e == CAMPIONATO_ESISTE; k++) {
        recupero_numero(k, base);
        char nome[LUNG_NOME_FILE];
        bool preso = false;
        for (const char* estensione : ESTENSIONI)
            preso = nome_su_disco(base, estensione, nome) || preso;
        if (!preso)
            e = salva_con(base, nsquadre, ngiornate, punti_vittoria, plat::SaveMode::New, origine);
    }
    return e;
}

// Builds the bytes that a save would write now and compares them with the files. A missing or
// unreadable file gives false, and so do files that load as the same championship but differ in a
// byte, such as a result text ending with Ctrl-Z. The shared buffers are overwritten.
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
    static const char* nomi[MAX_VECCHI + 6 + NOMI_RECUPERO];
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
    const char* const* recuperi = nomi_dei_recuperi();
    for (int i = 0; i < NOMI_RECUPERO; i++)
        nomi[quanti++] = recuperi[i];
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
    // A recovery says what it came from; read with its set, before the lock goes.
    char nome_or[LUNG_NOME_FILE];
    nome_origine(base, nome_or);
    std::size_t dim_or = 0;
    bool di_recupero =
        esito == CAMPIONATO_OK &&
        plat::read_whole_file(nome_or, buffer_origine, sizeof buffer_origine - 1, &dim_or) == plat::FileError::None;
    plat::end_set_read();
    if (esito != CAMPIONATO_OK)
        return esito;
    char origine[LUNG_FILE] = "";
    di_recupero = di_recupero && leggi_origine(buffer_origine, dim_or, origine);
    int parte = 0;
    if (leggi_campionato(parti, &letto, &parte) != LETTURA_OK) {
        std::memcpy(nome_file, detto[parte], LUNG_NOME_FILE);
        return CAMPIONATO_NON_VALIDO;
    }
    adotta_campionato(&letto, nsquadre, ngiornate, punti_vittoria);
    std::strcpy(base_caricata, di_recupero ? origine : base);
    if (di_recupero)
        std::strcpy(recupero_caricato, base);
    recupero_nello_stato = false;
    return CAMPIONATO_OK;
}

int carica_recupero_dallo_stato(const char* base, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria,
                                char* base_caricata, char nome_file[LUNG_NOME_FILE])
{
    char dove[1024];
    if (!plat::enter_state_folder(dove, sizeof dove)) {
        nome_detto(base, ".rsl", nome_file);
        return CAMPIONATO_NON_TROVATO;
    }
    int e = carica_campionato(base, nsquadre, ngiornate, punti_vittoria, base_caricata, nome_file);
    plat::leave_state_folder();
    recupero_nello_stato = e == CAMPIONATO_OK && recupero_caricato[0];
    return e;
}

int elenco_recuperi(Recupero* elenco, int max)
{
    int n = 0;
    for (int k = 1; k <= MAX_RECUPERI && n < max; k++) {
        Recupero r{};
        recupero_numero(k, r.base);
        char nome[LUNG_NOME_FILE];
        plat::FileTime t;
        if (!nome_su_disco(r.base, "cal", nome) || !plat::file_time(nome, &t))
            continue;
        r.quando = t.stamp;
        r.giorno = t.day;
        r.mese = t.month;
        r.ora = t.hour;
        r.minuto = t.minute;
        nome_origine(r.base, nome);
        std::size_t dim = 0;
        r.origine = ORIGINE_IGNOTA;
        if (plat::read_whole_file(nome, buffer_origine, sizeof buffer_origine - 1, &dim) == plat::FileError::None &&
            leggi_origine(buffer_origine, dim, r.nome))
            r.origine = r.nome[0] ? ORIGINE_NOME : ORIGINE_SENZA_NOME;
        int i = n++;
        for (; i > 0 && elenco[i - 1].quando < r.quando; i--)
            elenco[i] = elenco[i - 1];
        elenco[i] = r;
    }
    return n;
}

bool recupero_da_offrire(const Recupero* r)
{
    // An earlier build's says nothing of itself: a championship named so,
    // for all anybody knows, listed by "Carica" as before.
    if (r->origine != ORIGINE_NOME)
        return r->origine == ORIGINE_SENZA_NOME;
    char nome[LUNG_NOME_FILE];
    plat::FileTime t;
    return !nome_su_disco(r->nome, "cal", nome) || !plat::file_time(nome, &t) || t.stamp < r->quando;
}

bool elimina_recupero(const char* base)
{
    // The listing loses it first; its own file goes last.
    static char nomi[4][LUNG_NOME_FILE];
    const char* puntatori[4];
    const char* ordine[3] = {"cal", "rsl", "rec"};
    for (int i = 0; i < 3; i++) {
        nome_su_disco(base, ordine[i], nomi[i]);
        puntatori[i] = nomi[i];
    }
    nome_origine(base, nomi[3]);
    puntatori[3] = nomi[3];
    return plat::remove_files(puntatori, 4) == plat::FileError::None;
}
