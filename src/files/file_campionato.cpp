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

int salva_con(const char* base, int nsquadre, int ngiornate, int punti_vittoria, plat::SaveMode modo)
{
    std::size_t dim[3];
    if (!in_buffer(nsquadre, ngiornate, punti_vittoria, dim))
        return CAMPIONATO_NON_SALVATO;
    char nome[3][LUNG_NOME_FILE];
    for (int i = 0; i < 3; i++)
        nome_su_disco(base, ESTENSIONI[i], nome[i]);
    plat::FileOut parti[3] = {
        {nome[0], buffer_rsl, dim[0]},
        {nome[1], buffer_cal, dim[1]},
        {nome[2], buffer_rec, dim[2]},
    };
    int e = esito_di(plat::save_file_set(base, parti, 3, modo));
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
    if (controlla_base(base) != CAMPIONATO_OK)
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

int carica_campionato(const char* base, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria,
                      char* base_caricata, char nome_file[LUNG_NOME_FILE])
{
    char nome[3][LUNG_NOME_FILE];
    bool presenti[3];
    for (int i = 0; i < 3; i++)
        presenti[i] = nome_su_disco(base, ESTENSIONI[i], nome[i]);
    if (controlla_base(base) != CAMPIONATO_OK) {
        std::memcpy(nome_file, nome[0], LUNG_NOME_FILE);
        return CAMPIONATO_NON_TROVATO;
    }
    // A save cut short may still have to be finished, and may have been the
    // first of this name: the names are looked up again afterwards.
    const char* nomi[3] = {nome[0], nome[1], nome[2]};
    plat::FileError avvio = plat::begin_set_read(base, nomi, 3);
    if (avvio != plat::FileError::None) {
        // The lock or the journal stopped it, not a file of the set.
        const char* ostacolo = plat::file_obstacle();
        std::snprintf(nome_file, LUNG_NOME_FILE, "%s", ostacolo[0] ? ostacolo : nome[0]);
        return avvio == plat::FileError::Busy       ? CAMPIONATO_IN_USO
               : avvio == plat::FileError::NotAFile ? CAMPIONATO_NON_FILE
                                                    : CAMPIONATO_ILLEGGIBILE;
    }
    unsigned char* buffer[3] = {buffer_rsl, buffer_cal, buffer_rec};
    const std::size_t dim_buffer[3] = {sizeof buffer_rsl, sizeof buffer_cal, sizeof buffer_rec};
    FileLetto parti[3];
    int esito = CAMPIONATO_OK;
    for (int i = 0; i < 3 && esito == CAMPIONATO_OK; i++) {
        presenti[i] = nome_su_disco(base, ESTENSIONI[i], nome[i]);
        std::memcpy(nome_file, nome[i], LUNG_NOME_FILE);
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
        std::memcpy(nome_file, nome[parte], LUNG_NOME_FILE);
        return CAMPIONATO_NON_VALIDO;
    }
    adotta_campionato(&letto, nsquadre, ngiornate, punti_vittoria);
    std::strcpy(base_caricata, base);
    return CAMPIONATO_OK;
}
