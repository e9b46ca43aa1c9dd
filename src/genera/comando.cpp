/*
 * Creates a whole championship from one command line and saves it without any screen.
 * ligar_calendario runs a fixed chain: options into a Richiesta, the name into code page 437, the
 * team list into an ElencoSquadre, then the folder change, the new championship in memory and the
 * save. Each step that fails has printed its own message by the time it returns, and the chain
 * stops there. The current folder is shared state: the list is opened before it changes, and the
 * save works in whatever folder is current. Names are held in code page 437 from their check
 * onwards, while messages are in UTF-8, so text from the save is converted before it is printed.
 */
#include "genera/comando.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "comandi/riga_comando.h"
#include "files/file_campionato.h"
#include "genera/elenco_squadre.h"
#include "genera/nuovo.h"
#include "genera/testo.h"
#include "platform/cp437.h"
#include "platform/dir.h"
#include "platform/name_check.h"
#include "platform/os_file.h"
#include "rules/berger.h"
#include "state/stato.h"

namespace {

constexpr const char* COMANDO = "ligar-calendario";
// The exit status of a wrong command line has no constant here: it is whatever errore_d_uso
// returns, handed up unchanged.
constexpr int ESITO_SCRITTO = 0, ESITO_RIFIUTATO = 1;

// The save dialogue's name field holds 21 characters: a longer name could not
// be typed there again.
constexpr int MAX_NOME_CAMPIONATO = 21;

// These values index OPZIONI and are what prossima_opzione leaves in `quale`, so the two lists
// must keep the same order. N_OPZIONI stays last, since it is the count.
enum { O_CARTELLA, O_SQUADRE, O_PUNTI, O_EVIDENZIA, O_SEME, O_SOVRASCRIVI, O_AIUTO, O_VERSIONE, N_OPZIONI };
const OpzioneComando OPZIONI[N_OPZIONI] = {
    {"cartella", 'C', true}, {"squadre", 's', true},    {"punti", 'p', true}, {"evidenzia", 'e', true},
    {"seme", 'n', true},     {"sovrascrivi", 0, false}, {"help", 'h', false}, {"version", 'V', false},
};

// Letters that earlier versions took, and that ligar-esporta takes for
// something else: a script that still writes them is stopped with the new
// spelling, never run with a meaning it did not ask for.
struct LetteraVecchia {
    // Compared whole with the option as the reader reports it, dash included.
    const char* scritta;
    const char* ora;
};
// Consulted only once an option has turned out to be unknown, so an entry here has no effect if
// OPZIONI takes the same letter again.
const LetteraVecchia LETTERE_VECCHIE[] = {
    {"-c", "la cartella ora è -C (--cartella), come in ligar-esporta"},
    {"-f", "per sostituire un campionato ora si scrive --sovrascrivi, per intero"},
};

// The limits in this text are written out by hand: 2 to 15 points, 3 by default, 20 teams, 20
// characters. A change to the checks or to the defaults in leggi_richiesta must be made here as
// well.
const char* const AIUTO =
    "Uso: ligar-calendario [OPZIONI] NOME --squadre FILE|-\n"
    "\n"
    "Crea il campionato NOME con il calendario completo e lo scrive nei suoi tre\n"
    "file (NOME.rsl, NOME.cal, NOME.rec) come li scrive il programma. L'andata\n"
    "segue le tavole di Berger; il ritorno è l'andata a campi invertiti, come la\n"
    "compilazione automatica. In Ligar il campionato si apre con \"Files\",\n"
    "\"1) Carica\".\n"
    "\n"
    "  -s, --squadre FILE   le squadre, una per riga, in UTF-8 (da 2 a 20, nomi\n"
    "                       diversi di al massimo 20 caratteri); con \"-\" le\n"
    "                       legge dall'ingresso standard\n"
    "  -C, --cartella DIR   la cartella dei campionati (se manca, quella attuale)\n"
    "  -p, --punti N        punti per vittoria, da 2 a 15 (se manca, 3)\n"
    "  -e, --evidenzia SQ   la squadra da evidenziare, una di quelle elencate\n"
    "                       (non AAA, che nei file vuol dire nessuna)\n"
    "  -n, --seme N         sorteggia l'ordine delle squadre prima di applicare\n"
    "                       le tavole: lo stesso seme dà lo stesso calendario\n"
    "      --sovrascrivi    sostituisce il campionato NOME se c'è già\n"
    "  -h, --help           questo aiuto\n"
    "  -V, --version        la versione\n"
    "\n"
    "Stato d'uscita: 0 campionato scritto; 1 dati rifiutati o salvataggio non\n"
    "riuscito (nessun file cambiato); 2 riga di comando sbagliata.\n";

// The strings are borrowed pointers, never copied. A null cartella means the current folder and a
// null evidenzia no highlighted team; nome and squadre are null only until leggi_richiesta has
// checked them. con_seme is separate from seme because 0 is a seed like the others.
struct Richiesta {
    const char* cartella;
    const char* nome;
    const char* squadre;
    int punti;
    const char* evidenzia;
    bool con_seme;
    uint64_t seme;
    bool sovrascrivi;
};

// Takes plain decimal digits from 0 to massimo, and leaves *v alone on a refusal.
bool numero(const char* s, uint64_t massimo, uint64_t* v)
{
    // strtoull would skip leading blanks and accept a sign, turning "-1" into the largest value;
    // asking for a digit first shuts out both, and the empty string too.
    if (*s < '0' || *s > '9')
        return false;
    // strtoull reports overflow only through errno and never clears it, so an old value would
    // refuse a good number. With it cleared, 18446744073709551616 sets ERANGE and is refused,
    // while 18446744073709551615 passes.
    errno = 0;
    char* fine = nullptr;
    unsigned long long x = std::strtoull(s, &fine, 10);
    if (errno != 0 || *fine != '\0' || x > massimo)
        return false;
    *v = x;
    return true;
}

// Returns ESITO_SCRITTO both for a complete request and after help or version; *fatto tells the
// caller that nothing is left to do. Options are handled as they come, so an error before --help
// wins and whatever follows it is not read. An option given twice keeps its last value, but a
// second name is an error.
int leggi_richiesta(int argc, char** argv, Richiesta* r, bool* fatto)
{
    *r = Richiesta{nullptr, nullptr, nullptr, 3, nullptr, false, 0, false};
    *fatto = false;
    LetturaRiga lr;
    inizia_lettura(&lr, argc, argv, true);
    int quale = 0;
    const char* valore = nullptr;
    for (;;) {
        int e = prossima_opzione(&lr, OPZIONI, N_OPZIONI, &quale, &valore);
        if (e == RIGA_FINE)
            break;
        // For an unknown option `valore` holds the option as written, not a value.
        if (e == RIGA_SCONOSCIUTA) {
            for (const LetteraVecchia& l : LETTERE_VECCHIE)
                if (std::strcmp(valore, l.scritta) == 0)
                    return errore_d_uso(COMANDO, "opzione sconosciuta: %s: %s", valore, l.ora);
            return errore_d_uso(COMANDO, "opzione sconosciuta: %s", valore);
        }
        if (e == RIGA_SENZA_VALORE)
            return errore_d_uso(COMANDO, "--%s vuole un valore", OPZIONI[quale].lunga);
        if (e == RIGA_VALORE_INATTESO)
            return errore_d_uso(COMANDO, "--%s non vuole un valore", OPZIONI[quale].lunga);
        if (e == RIGA_ARGOMENTO) {
            if (r->nome)
                return errore_d_uso(COMANDO, "un solo campionato alla volta: «%s» è di troppo", valore);
            r->nome = valore;
            continue;
        }
        uint64_t v = 0;
        switch (quale) {
        case O_CARTELLA: r->cartella = valore; break;
        case O_SQUADRE: r->squadre = valore; break;
        case O_EVIDENZIA: r->evidenzia = valore; break;
        case O_SOVRASCRIVI: r->sovrascrivi = true; break;
        case O_PUNTI:
            // numero checks only the upper end, so 0 and 1 are caught by the second test. The
            // range is the one leggi_campionato accepts: a wider one here would write a .rsl that
            // the load refuses.
            if (!numero(valore, 15, &v) || v < 2)
                return errore_d_uso(COMANDO, "--punti vuole un numero da 2 a 15, non «%s»", valore);
            r->punti = static_cast<int>(v);
            break;
        case O_SEME:
            if (!numero(valore, UINT64_MAX, &v))
                return errore_d_uso(COMANDO, "--seme vuole un numero intero da 0 a 18446744073709551615, non «%s»",
                                    valore);
            r->con_seme = true;
            r->seme = v;
            break;
        case O_AIUTO:
            std::fputs(AIUTO, stdout);
            *fatto = true;
            return ESITO_SCRITTO;
        case O_VERSIONE:
            std::printf("%s (Ligar) %s\n", COMANDO, LIGAR_VERSIONE);
            *fatto = true;
            return ESITO_SCRITTO;
        default: break;
        }
    }
    // Required items are checked only after the whole line is read, since the name and the options
    // may come in either order.
    if (!r->nome)
        return errore_d_uso(COMANDO, "manca il nome del campionato");
    if (!r->squadre)
        return errore_d_uso(COMANDO, "mancano le squadre: --squadre FILE, o --squadre - per l'ingresso standard");
    return ESITO_SCRITTO;
}

// Why a text was refused, after "<what> ".
void perche(const EsitoTesto& e, int massimo, char* out, size_t dim)
{
    switch (e.codice) {
    case TESTO_VUOTO: std::snprintf(out, dim, "è vuoto"); break;
    case TESTO_NON_UTF8: std::snprintf(out, dim, "non è testo UTF-8"); break;
    case TESTO_LUNGO: std::snprintf(out, dim, "ha %d caratteri, al massimo %d", e.caratteri, massimo); break;
    case TESTO_CARATTERE: {
        // A blank or control character shows as nothing: its code point says which.
        bool visibile = e.punto > 0x20 && e.punto != 0x7F && !(e.punto >= 0x80 && e.punto < 0xA1);
        // The character is quoted only when it would be seen: U+20AC gives «€» (U+20AC), while a
        // no-break space gives just (U+00A0).
        std::snprintf(out, dim, "contiene %s%s%s(U+%04X), che in un nome non si può scrivere", visibile ? "«" : "",
                      visibile ? e.carattere : "", visibile ? "» " : "", static_cast<unsigned>(e.punto));
        break;
    }
    default: out[0] = '\0';
    }
}

// Fills base with the name in code page 437, the form the save functions take, and returns true
// only if it converts and also passes the platform's file name check. On false the reason has been
// printed.
bool nome_campionato(const char* nome, char base[LUNG_FILE])
{
    char motivo[128];
    EsitoTesto e = in_cp437(nome, std::strlen(nome), MAX_NOME_CAMPIONATO, base);
    if (e.codice != TESTO_OK) {
        perche(e, MAX_NOME_CAMPIONATO, motivo, sizeof motivo);
        // Text that is not UTF-8 cannot be shown back on a UTF-8 terminal, and an empty name would
        // show as empty quotes, so both are reported without quoting the name.
        if (e.codice == TESTO_NON_UTF8 || e.codice == TESTO_VUOTO)
            di_errore(COMANDO, "il nome del campionato %s", motivo);
        else
            di_errore(COMANDO, "il nome del campionato «%s» %s", nome, motivo);
        return false;
    }
    plat::NameCheck c = plat::check_name(base);
    switch (c.fault) {
    case plat::NameFault::None: return true;
    case plat::NameFault::Separator:
        di_errore(COMANDO,
                  "il nome del campionato «%s» contiene \"%c\": i file vanno tutti nella cartella dei campionati", nome,
                  c.sign);
        break;
    case plat::NameFault::Hidden:
        di_errore(
            COMANDO,
            "il nome del campionato «%s» comincia con \".\": i suoi file sarebbero nascosti e il programma non li "
            "elencherebbe",
            nome);
        break;
    default:
        // The program's own words for it, as its save says them.
        char testo[40];
        plat::name_fault_text(c, testo, sizeof testo);
        std::string perche = plat::cp437_to_utf8(testo);
        // The text begins a sentence on the screens, but here it follows a colon, so its first
        // letter is lowered. The cast is needed because tolower is undefined for negative char
        // values.
        perche[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(perche[0])));
        di_errore(COMANDO, "il nome del campionato «%s» non si può usare: %s", nome, perche.c_str());
    }
    return false;
}

// The list, whole: a file or standard input, at most MAX_TESTO_ELENCO bytes.
char testo_elenco[MAX_TESTO_ELENCO + 1];

const char* nome_ingresso(const char* percorso)
{
    return std::strcmp(percorso, "-") == 0 ? "ingresso standard" : percorso;
}

const char* motivo_errno(int e)
{
    switch (e) {
    case ENOENT: return "non esiste";
    case EACCES:
    case EPERM: return "permesso negato";
    case EISDIR: return "è una cartella";
    case ENOTDIR: return "il percorso non porta a una cartella";
    default: return "non si può leggere";
    }
}

// Reads the whole input into testo_elenco and sets *lunghezza only on success. The text gets no
// closing NUL, so the length must go with it.
bool leggi_testo(const char* percorso, size_t* lunghezza)
{
    bool standard = std::strcmp(percorso, "-") == 0;
    errno = 0;
    std::FILE* f = standard ? stdin : plat::os::open_stream(percorso, "r");
    if (!f) {
        di_errore(COMANDO, "%s: %s", percorso, motivo_errno(errno));
        return false;
    }
    errno = 0;
    // The buffer is one byte larger than the limit, so a text that is too long fills that extra
    // byte and is told apart from one of exactly MAX_TESTO_ELENCO bytes.
    size_t l = std::fread(testo_elenco, 1, sizeof testo_elenco, f);
    bool guasto = std::ferror(f) != 0;
    // Kept before fclose, which may change errno.
    int e = errno;
    if (!standard)
        std::fclose(f);
    // A failed read is possible after a good open: on POSIX systems a folder can open for reading
    // and then fail with EISDIR.
    if (guasto) {
        di_errore(COMANDO, "%s: %s", nome_ingresso(percorso), motivo_errno(e));
        return false;
    }
    if (l > MAX_TESTO_ELENCO) {
        di_errore(COMANDO, "%s: più di %zu byte, non è un elenco di squadre", nome_ingresso(percorso),
                  MAX_TESTO_ELENCO);
        return false;
    }
    *lunghezza = l;
    return true;
}

// Prints every recorded fault of the list before refusing, so that one run shows them together,
// and then checks the number of teams even if some lines were bad.
bool controlla_elenco(const char* percorso, const ElencoSquadre& e)
{
    const char* da = nome_ingresso(percorso);
    // errori counts all the faults, but only the first MAX_ERRORI_ELENCO are stored, so the loop
    // needs both bounds; the rest are given as a number below.
    for (int k = 0; k < e.errori && k < MAX_ERRORI_ELENCO; k++) {
        const ErroreElenco& x = e.errore[k];
        if (x.esito.codice == ELENCO_DOPPIO) {
            di_errore(COMANDO, "%s, riga %d: «%s» c'è già alla riga %d", da, x.riga, x.testo, x.altra_riga);
        } else if (x.esito.codice == TESTO_VUOTO) {
            di_errore(COMANDO, "%s, riga %d: nome vuoto", da, x.riga);
        } else {
            char motivo[128];
            perche(x.esito, LUNG_NOME - 1, motivo, sizeof motivo);
            if (x.esito.codice == TESTO_NON_UTF8)
                di_errore(COMANDO, "%s, riga %d: %s", da, x.riga, motivo);
            else
                di_errore(COMANDO, "%s, riga %d: «%s» %s", da, x.riga, x.testo, motivo);
        }
    }
    if (e.errori > MAX_ERRORI_ELENCO)
        di_errore(COMANDO, "%s: e altri %d errori", da, e.errori - MAX_ERRORI_ELENCO);
    bool numero_giusto = e.squadre >= 2 && e.squadre <= MAX_SQUADRE;
    if (e.squadre < 2)
        di_errore(COMANDO, "%s: %d squadr%s, ne servono almeno 2", da, e.squadre, e.squadre == 1 ? "a" : "e");
    else if (e.squadre > MAX_SQUADRE)
        di_errore(COMANDO, "%s: %d squadre, al massimo %d", da, e.squadre, MAX_SQUADRE);
    return e.errori == 0 && numero_giusto;
}

// The highlighted team among those listed: its index, -1 for none asked, -2 refused.
int squadra_evidenziata(const char* evidenzia, const char* percorso, const ElencoSquadre& e)
{
    if (!evidenzia)
        return -1;
    // Blanks and tabs at both ends are dropped by moving s and shortening l, which is why the
    // conversion takes a length and not a terminated string. A name of blanks alone ends with l at
    // 0.
    size_t l = std::strlen(evidenzia);
    const char* s = evidenzia;
    while (l > 0 && (*s == ' ' || *s == '\t')) {
        s++;
        l--;
    }
    while (l > 0 && (s[l - 1] == ' ' || s[l - 1] == '\t'))
        l--;
    char nome[LUNG_NOME];
    EsitoTesto esito = in_cp437(s, l, LUNG_NOME - 1, nome);
    if (esito.codice == TESTO_OK) {
        for (int i = 0; i < e.squadre; i++) {
            // Compares the full field, bytes after the NUL included, so a match depends on both
            // names being filled the same way to the end.
            if (std::memcmp(e.nomi[i], nome, LUNG_NOME) != 0)
                continue;
            // Tested only after a match, so that this name gets the special message when it is
            // listed and the ordinary "not among the teams" when it is not. leggi_cal reads it as
            // no highlight, and the choice would be lost in the file.
            if (std::strcmp(nome, NESSUNA_EVIDENZA) != 0)
                return i;
            di_errore(COMANDO,
                      "--evidenzia: «%s» non si può evidenziare: nei file \"%s\" vuol dire nessuna squadra "
                      "evidenziata",
                      evidenzia, NESSUNA_EVIDENZA);
            return -2;
        }
    }
    if (esito.codice == TESTO_NON_UTF8 || esito.codice == TESTO_VUOTO)
        di_errore(COMANDO, "--evidenzia: il nome %s", esito.codice == TESTO_VUOTO ? "è vuoto" : "non è testo UTF-8");
    else
        di_errore(COMANDO, "--evidenzia: «%s» non è tra le squadre di %s", evidenzia, nome_ingresso(percorso));
    return -2;
}

// Changes the current folder of the whole process and does not restore it. Relative paths mean
// something else afterwards, so a relative list file has to be read before this call.
bool entra_in_cartella(const char* cartella)
{
    std::error_code ec;
    std::filesystem::current_path(plat::os::path_of(cartella), ec);
    if (!ec)
        return true;
    // Windows' own error for a file named as a folder is none of the
    // standard's: the name is asked what it is.
    plat::os::Info i;
    bool file =
        ec == std::errc::not_a_directory || (plat::os::lookup(cartella, true, &i) && i.kind != plat::os::Kind::Folder);
    const char* motivo = file                                         ? "non è una cartella"
                         : ec == std::errc::no_such_file_or_directory ? "non esiste"
                         : ec == std::errc::permission_denied         ? "permesso negato"
                                                                      : "non si può usare";
    di_errore(COMANDO, "la cartella «%s» %s", cartella, motivo);
    return false;
}

// A championship of that name here already: said with its files.
bool gia_presente(const char* base, const char* nome_campionato, const char* dove)
{
    std::string trovati;
    for (const char* est : {"rsl", "cal", "rec"}) {
        char nome[LUNG_NOME_FILE];
        char detto[LUNG_NOME_FILE];
        if (nome_su_disco(base, est, nome) && plat::program_name(nome, detto, sizeof detto))
            trovati += (trovati.empty() ? "" : ", ") + plat::cp437_to_utf8(detto);
    }
    // None of the files may be there by now, if somebody removed them after the save was refused.
    // Returning false then lets the caller give the general message instead of an empty list.
    if (trovati.empty())
        return false;
    di_errore(COMANDO, "il campionato «%s» c'è già in «%s» (%s): per sostituirlo, --sovrascrivi", nome_campionato, dove,
              trovati.c_str());
    return true;
}

}  // namespace

int ligar_calendario(int argc, char** argv)
{
    Richiesta r;
    bool fatto = false;
    int esito = leggi_richiesta(argc, argv, &r, &fatto);
    if (esito != ESITO_SCRITTO || fatto)
        return esito;

    char base[LUNG_FILE];
    if (!nome_campionato(r.nome, base))
        return ESITO_RIFIUTATO;
    size_t lunghezza = 0;
    if (!leggi_testo(r.squadre, &lunghezza))
        return ESITO_RIFIUTATO;
    // Static, to keep the list and its stored errors off the stack.
    static ElencoSquadre elenco;
    leggi_elenco_squadre(testo_elenco, lunghezza, &elenco);
    if (!controlla_elenco(r.squadre, elenco))
        return ESITO_RIFIUTATO;
    // -1 is a valid answer, no highlight, and goes on to nuovo_campionato as it is; only -2 stops
    // the run.
    int evidenziata = squadra_evidenziata(r.evidenzia, r.squadre, elenco);
    if (evidenziata == -2)
        return ESITO_RIFIUTATO;
    if (r.cartella && !entra_in_cartella(r.cartella))
        return ESITO_RIFIUTATO;
    const char* dove = r.cartella ? r.cartella : ".";

    int n = elenco.squadre;
    int ordine[MAX_SQUADRE];
    if (r.con_seme)
        ordine_sorteggiato(n, r.seme, ordine);
    else
        ordine_elenco(n, ordine);
    // Must come before the save: the save functions receive only the counters, and the writers of
    // the three files take teams, calendar and results from the championship in memory.
    int ngiornate = nuovo_campionato(n, elenco.nomi, evidenziata, ordine);
    // Only the save itself, under the folder's lock, can tell that the name
    // is free; a look before it could catch another run between two of its
    // renames and name only the files already in place.
    int salvato = r.sovrascrivi ? salva_campionato(base, n, ngiornate, r.punti)
                                : salva_campionato_nuovo(base, n, ngiornate, r.punti);
    if (salvato == CAMPIONATO_ESISTE && gia_presente(base, r.nome, dove))
        return ESITO_RIFIUTATO;
    if (salvato != CAMPIONATO_OK) {
        char motivo[64];
        // No file name is passed because the text for a save is the reason alone.
        testo_esito(salvato, nullptr, motivo, sizeof motivo);
        // An error code alone does not say which files are on the disk: the failure may have come
        // after the new ones were put in place, and then saying that the old ones are untouched
        // would be false.
        if (salvataggio_compiuto()) {
            di_errore(COMANDO,
                      "il campionato «%s» è stato scritto in «%s», ma il disco ha dato un errore subito dopo (%s): "
                      "i file nuovi sono quelli che il programma caricherà, controllate che siano al sicuro",
                      r.nome, dove, plat::cp437_to_utf8(motivo).c_str());
            return ESITO_RIFIUTATO;
        }
        di_errore(COMANDO,
                  "il campionato «%s» non è stato salvato in «%s» (%s): i file che c'erano sono rimasti come erano",
                  r.nome, dove, plat::cp437_to_utf8(motivo).c_str());
        return ESITO_RIFIUTATO;
    }
    std::printf("Campionato «%s» scritto in «%s»: %d squadre, %d giornate, %d punti per vittoria.\n", r.nome, dove, n,
                ngiornate, r.punti);
    return ESITO_SCRITTO;
}
