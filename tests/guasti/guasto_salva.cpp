// One save of a championship or of a team archive, with the fault shim armed
// around it; and the check of what a load finds afterwards.
//   guasto_salva prepara  campionato|archivio   the old file set on the disk
//   guasto_salva salva    campionato|archivio K MODE   the new one over it, the
//                         K-th file system call of the save failing (MODE 2)
//                         or the process killed there (MODE 1); prints the
//                         outcome, how many calls the save made and whether
//                         it says the new set is in place
//   guasto_salva una campionato|archivio   one save, and the words for its outcome
//   guasto_salva ripeti campionato|archivio N   N saves of the two sets in turn,
//                         each followed by a load that must find one whole
//   guasto_salva verifica campionato|archivio   "vecchio", "nuovo", "assente"
//                         or what else a load finds
// "recupero" in place of "campionato": beside the old set, a recovery of the
// new championship, which the save of the new one takes the place of.
// "cp437" in place of "campionato": the old set named in code page 437 bytes
// as the earlier builds named it, the new one saved under its UTF-8 name.
// "riparo" in place of "campionato": the new championship is not saved but
// kept as at a forced end, as a recovery in the folder or, where that fails,
// in the state folder ($XDG_STATE_HOME/ligar); "verifica" then says what the
// next start finds in each of the two places.
#ifndef _WIN32
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/recupero.h"
#include "calendar/archivio.h"
#include "files/file_campionato.h"
#include "files/formato.h"
#include "platform/fileset.h"
#include "platform/os_file.h"
#ifdef _WIN32
#include "platform/os_win.h"
#endif
#include "platform/places.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"

namespace {

constexpr int SQUADRE = 6;

// The championship's name: "c", or "c" and an accented letter.
const char* base = "c";
bool con_recupero = false;
constexpr const char* BASE_ACCENTATA = "c\x8d";
constexpr const char* UTF8_ACCENTATA = "c\xC3\xAC";

// A championship as the program makes it: the records are what its results
// count to, and a penalty. The old and the new differ in all three files.
void campionato(bool nuovo)
{
    azzera_memoria_programma();
    iniz();
    for (int i = 0; i < SQUADRE; i++) {
        std::snprintf(squadre[i], LUNG_NOME, "%s %d", nuovo ? "Verdi" : "Rossi", i + 1);
        std::memcpy(record[i].nome, squadre[i], LUNG_NOME);
    }
    int giornate = nuovo ? 4 : 2;
    for (int g = 0; g < giornate; g++)
        for (int m = 0; m < 3; m++) {
            std::memcpy(matrice[g][m][0], squadre[(g + m) % SQUADRE], LUNG_NOME);
            std::memcpy(matrice[g][m][1], squadre[(g + SQUADRE - 1 - m) % SQUADRE], LUNG_NOME);
            if (g < giornate - 1) {
                int h = (g + m + (nuovo ? 1 : 0)) % 4, a = (2 * g + m) % 3;
                scrivi_risultato(risultati[g][m], h, a);
                conta_risultato((g + m) % SQUADRE, (g + SQUADRE - 1 - m) % SQUADRE, h, a, 3);
            }
        }
    record[0].punti = static_cast<int16_t>(record[0].punti - (nuovo ? 2 : 1));
}

int giornate_di(bool nuovo) { return nuovo ? 3 : 1; }

void archivio(bool nuovo)
{
    azzera_memoria_programma();
    iniz();
    for (int i = 0; i < SQUADRE; i++)
        std::snprintf(squadre[i], LUNG_NOME, "%s %d", nuovo ? "Verdi" : "Rossi", i + 1);
    if (nuovo)
        std::memcpy(squ_vis, squadre[0], LUNG_NOME);
}

std::string leggi(const std::string& nome)
{
    std::ifstream in(plat::os::path_of(nome), std::ios::binary);
    if (!in)
        return "";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The bytes the program writes for the championship in memory.
std::string in_file(int ngiornate)
{
    static unsigned char buf[DIM_MAX_CAL];
    std::string s(reinterpret_cast<const char*>(buf), scrivi_rsl(buf, sizeof buf, SQUADRE, ngiornate, 3));
    s += "|" + std::string(reinterpret_cast<const char*>(buf), scrivi_cal(buf, sizeof buf, SQUADRE));
    s += "|" + std::string(reinterpret_cast<const char*>(buf), scrivi_rec(buf, sizeof buf, SQUADRE));
    return s;
}

std::string su_disco(const std::string& b)
{
    return leggi(b + ".rsl") + "|" + leggi(b + ".cal") + "|" + leggi(b + ".rec");
}

std::string su_disco()
{
    char nome[LUNG_NOME_FILE];
    nome_su_disco(base, "rsl", nome);
    std::string b(nome, std::strlen(nome) - 4);
    return su_disco(b);
}

bool qualcuno(const std::string& b)
{
    return !leggi(b + ".rsl").empty() || !leggi(b + ".cal").empty() || !leggi(b + ".rec").empty();
}

std::string squadre_in_memoria()
{
    std::string s(squ_vis);
    for (int i = 0; i < SQUADRE; i++)
        s += std::string("|") + squadre[i];
    return s;
}

// The work is in the championship or still in its whole recovery, never in
// neither; once it is in the championship the recovery is gone.
bool recupero_come(bool nuovo)
{
    bool tutto = true, niente = true;
    for (const char* n : {"recupero.rsl", "recupero.cal", "recupero.rec", ".recupero.origine"}) {
        tutto = tutto && !leggi(n).empty();
        niente = niente && leggi(n).empty();
    }
    return nuovo ? niente : tutto;
}

const char* verifica_campionato()
{
    int16_t ns, ng, pv;
    char nome[LUNG_NOME_FILE];
    int e = carica_campionato(base, &ns, &ng, &pv, file, nome);
    if (e == CAMPIONATO_NON_TROVATO && su_disco() == "||")
        return "assente";
    if (e != CAMPIONATO_OK)
        return "illeggibile";
    // Never two sets under one name, once a load has looked at it.
    if (base != std::string("c") && qualcuno(BASE_ACCENTATA) && qualcuno(UTF8_ACCENTATA))
        return "due insiemi";
    std::string caricato = in_file(ng), disco = su_disco();
    for (bool nuovo : {false, true}) {
        campionato(nuovo);
        if (caricato == in_file(giornate_di(nuovo)) && disco == caricato)
            return !con_recupero || recupero_come(nuovo) ? (nuovo ? "nuovo" : "vecchio")
                                                         : (nuovo ? "recupero rimasto" : "recupero perso");
    }
    return "misto";
}

// What a load finds, by what it loaded only (the disk may change after it
// as soon as the lock is let go): the bytes the championship loaded saves
// to, which are those of one of the two sets built afresh, whatever was in
// memory before the load: here the new set, whose results reach further,
// so that a load of the old one that kept any of them shows.
const char* caricato_campionato()
{
    int16_t ns, ng, pv;
    char nome[LUNG_NOME_FILE];
    campionato(true);
    if (carica_campionato("c", &ns, &ng, &pv, file, nome) != CAMPIONATO_OK)
        return "illeggibile";
    std::string caricato = in_file(ng);
    for (bool nuovo : {false, true}) {
        campionato(nuovo);
        if (caricato == in_file(giornate_di(nuovo)))
            return nuovo ? "nuovo" : "vecchio";
    }
    return "misto";
}

// The recovery of the current folder as the next start finds it: none, or
// all four of its files, which load as the new set, come from "c".
const char* riparo_qui()
{
    char nome[LUNG_NOME_FILE];
    if (!nome_su_disco("recupero", "cal", nome) && !nome_su_disco("recupero", "rsl", nome) &&
        !nome_su_disco("recupero", "rec", nome))
        return "assente";
    if (nome_su_disco("recupero2", "cal", nome))
        return "due";
    int16_t ns, ng, pv;
    char origine[LUNG_FILE] = "";
    if (carica_campionato("recupero", &ns, &ng, &pv, origine, nome) != CAMPIONATO_OK)
        return "illeggibile";
    std::string caricato = in_file(ng);
    campionato(true);
    if (caricato != in_file(giornate_di(true)))
        return "misto";
    for (const char* f : {"recupero.rsl", "recupero.cal", "recupero.rec", ".recupero.origine"})
        if (plat::os::Info i; !plat::os::lookup(f, false, &i))
            return "incompleto";
    return std::strcmp(origine, "c") == 0 ? "nuovo" : "senza origine";
}

std::string riparo_ovunque()
{
    std::string s = riparo_qui();
    char dove[1024];
    if (!plat::enter_state_folder(dove, sizeof dove))
        return s + " nessuno stato";
    s += std::string(" ") + riparo_qui();
    plat::leave_state_folder();
    return s;
}

const char* verifica_archivio()
{
    if (leggi("c.abc").empty())
        return "assente";
    int n = 0, punti = 0;
    azzera_memoria_programma();
    iniz();
    if (!carica_archivio("c", &n, &punti))
        return "illeggibile";
    std::string caricato = squadre_in_memoria();
    for (bool nuovo : {false, true}) {
        archivio(nuovo);
        if (n == SQUADRE && punti == (nuovo ? 2 : 3) && caricato == squadre_in_memoria())
            return nuovo ? "nuovo" : "vecchio";
    }
    return "misto";
}

int salva(bool di_campionato, bool nuovo)
{
    if (di_campionato) {
        campionato(nuovo);
        return salva_campionato(base, SQUADRE, giornate_di(nuovo), 3);
    }
    archivio(nuovo);
    return scrivi_archivio("c", SQUADRE, nuovo ? 2 : 3) ? CAMPIONATO_OK : CAMPIONATO_NON_SALVATO;
}

}  // namespace

namespace {

// The fault's switch: the shim's, preloaded, on Linux; on Windows the file
// seam's own hook, the kill a TerminateProcess at the call.
using Arma = void (*)(long, int);
using Disarma = long (*)();
#ifdef _WIN32
void arma_seam(long k, int modo) { plat::os::arm_faults(k, modo == 1); }
Arma trova_arma() { return arma_seam; }
Disarma trova_disarma() { return plat::os::disarm_faults; }
#else
Arma trova_arma() { return reinterpret_cast<Arma>(dlsym(RTLD_DEFAULT, "guasti_arma")); }
Disarma trova_disarma() { return reinterpret_cast<Disarma>(dlsym(RTLD_DEFAULT, "guasti_disarma")); }
#endif

}  // namespace

int main(int argc, char** argv)
{
    plat::os::command_start(&argc, &argv);
    if (argc < 3) {
        std::fprintf(stderr, "guasto_salva prepara|salva|verifica campionato|archivio [K MODE]\n");
        return 2;
    }
    std::string cosa = argv[1];
    bool riparo = std::string(argv[2]) == "riparo";
    if (riparo && cosa == "verifica") {
        std::puts(riparo_ovunque().c_str());
        return 0;
    }
    bool accentato = std::string(argv[2]) == "cp437";
    con_recupero = std::string(argv[2]) == "recupero";
    bool di_campionato = std::string(argv[2]) == "campionato" || accentato || con_recupero || riparo;
    if (accentato)
        base = BASE_ACCENTATA;
    if (cosa == "prepara") {
        int e = salva(di_campionato, false);
        // As the earlier builds named it.
        for (const char* est : {".rsl", ".cal", ".rec"})
            if (accentato && std::rename((UTF8_ACCENTATA + std::string(est)).c_str(),
                                         (BASE_ACCENTATA + std::string(est)).c_str()) != 0)
                e = -1;
        if (con_recupero && e == CAMPIONATO_OK) {
            char recupero[LUNG_FILE];
            campionato(true);
            e = salva_recupero(SQUADRE, giornate_di(true), 3, base, recupero);
        }
        std::printf("%d\n", e);
        return 0;
    }
    if (cosa == "verifica") {
        std::puts(di_campionato ? verifica_campionato() : verifica_archivio());
        return 0;
    }
    if (cosa == "una") {
        // One save of the new set, and what the program would say of it.
        if (const char* attesa = std::getenv("LIGAR_ATTESA_MS"))
            plat::set_lock_wait_ms(static_cast<unsigned>(std::atoi(attesa)));
        int e = salva(di_campionato, true);
        char testo[128];
        testo_esito(e, nullptr, testo, sizeof testo);
        std::printf("%d %s\n", e, testo);
        return 0;
    }
    if (cosa == "ripeti" && argc >= 4) {
        // Saves one set and the other in turn; every load between finds one whole.
        for (int i = 0; i < std::atoi(argv[3]); i++) {
            if (int e = salva(di_campionato, i % 2 == 0); e != CAMPIONATO_OK) {
                std::printf("%d\n", e);
                return 3;
            }
            std::string trovato = di_campionato ? caricato_campionato() : verifica_archivio();
            if (trovato != "nuovo" && trovato != "vecchio") {
                std::printf("%s\n", trovato.c_str());
                return 4;
            }
        }
        return 0;
    }
    if (cosa != "salva" || argc < 5)
        return 2;
    Arma arma = trova_arma();
    Disarma disarma = trova_disarma();
    if (!arma || !disarma) {
        std::fprintf(stderr, "guasto_salva: run it with the fault shim preloaded\n");
        return 2;
    }
    // Everything the save needs in memory before the first counted call.
    if (di_campionato)
        campionato(true);
    else
        archivio(true);
    if (con_recupero)
        std::strcpy(recupero_caricato, "recupero");
    if (riparo) {
        // The championship "c" loaded and changed since: at a forced end.
        std::strcpy(file, "c");
        static int16_t ns = SQUADRE, ng = static_cast<int16_t>(giornate_di(true)), pv = 3;
        registra_contatori(&ns, &ng, &pv);
        arma(std::atol(argv[3]), std::atoi(argv[4]));
        bool tenuto = lavoro_al_sicuro();
        long chiamate = disarma();
        std::printf("%d %ld 0\n", tenuto ? 0 : 3, chiamate);
        return 0;
    }
    arma(std::atol(argv[3]), std::atoi(argv[4]));
    int e = di_campionato ? salva_campionato(base, SQUADRE, giornate_di(true), 3)
                          : (scrivi_archivio("c", SQUADRE, 2) ? CAMPIONATO_OK : CAMPIONATO_NON_SALVATO);
    long chiamate = disarma();
    std::printf("%d %ld %d\n", e, chiamate,
                (di_campionato ? salvataggio_compiuto() : plat::last_save_committed()) ? 1 : 0);
    return 0;
}
