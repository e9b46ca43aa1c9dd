/*
 * Runs the ligar-esporta command: reads the options, loads one championship, prepares a
 * Pubblicazione and writes it in the chosen format to standard output, a file or a folder of
 * tables; a whole site is handed to pubblica_sito instead. The output path is made absolute before
 * the process moves into the championship's folder, because the loader then works from the bare
 * name. Files are written through an Uscita, closed and only then put in place. A refusal prints
 * its reason and returns the exit status, so callers can return it directly.
 */
#include "esporta/esporta.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "comandi/riga_comando.h"
#include "esporta/immagine.h"
#include "esporta/opzioni.h"
#include "esporta/pdf.h"
#include "esporta/pubblicazione.h"
#include "esporta/scrittura.h"
#include "esporta/sito.h"
#include "esporta/uscita.h"
#include "files/file_campionato.h"
#include "files/formato.h"
#include "platform/cp437.h"
#include "platform/dir.h"
#include "platform/name_check.h"
#include "platform/os_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* COMANDO = "ligar-esporta";

// What the user sees in a folder: "esempio.cal" names the championship too.
std::string base_del_campionato(const fs::path& nome)
{
    std::string base = plat::os::utf8_of(nome.filename());
    // The length test leaves a name that is only ".cal" whole. For "esempio.cal", 11 characters,
    // the dot is at index 7 and the first 7 characters remain; "esempio.old" is kept as it is.
    if (base.size() > 4 && base[base.size() - 4] == '.') {
        std::string e = base.substr(base.size() - 3);
        // tolower is undefined for negative values, and a byte of an accented UTF-8 letter can be
        // negative in a char.
        for (char& c : e)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (e == "rsl" || e == "cal" || e == "rec")
            base.resize(base.size() - 4);
    }
    return base;
}

// tabella matters only to CSV, which writes that table, and to PNG, which draws the results for
// TABELLA_RISULTATI and the standings for any other value.
void scrivi(std::FILE* f, const Pubblicazione& p, const Opzioni& o, int tabella)
{
    switch (o.formato) {
    case FORMATO_HTML: scrivi_pagina_html(f, p); break;
    case FORMATO_JSON: scrivi_documento_json(f, p); break;
    case FORMATO_CSV: scrivi_tabella_csv(f, p, tabella); break;
    case FORMATO_PNG:
        scrivi_immagine_png(f, p, tabella == TABELLA_RISULTATI ? IMMAGINE_RISULTATI : IMMAGINE_CLASSIFICA);
        break;
    case FORMATO_PDF: scrivi_documento_pdf(f, p); break;
    }
}

// Reads errno, so it has to be called before anything else can change it; cleanup in between must
// save and restore the value.
int non_scritto(const std::string& destinazione)
{
    return rifiuta("Impossibile scrivere %s: %s !!", destinazione.c_str(), motivo_errore(errno));
}

int in_file(const std::string& destinazione, const Pubblicazione& p, const Opzioni& o, int tabella)
{
    Uscita u;
    if (!apri_uscita(destinazione, &u))
        return non_scritto(destinazione);
    scrivi(u.f, p, o, tabella);
    // The order matters: the destination is replaced only if closing succeeded, since a full disk
    // may show itself only when the last buffered data is written out.
    if (!chiudi_uscita(&u) || !sostituisci_uscita(&u))
        return non_scritto(destinazione);
    return ESPORTA_FATTO;
}

// Every table into a folder: all of them written whole beside their places
// before the first one replaces anything, so that a full disk leaves the
// folder's old tables as they were.
int in_cartella(const std::string& cartella, const Pubblicazione& p)
{
    std::error_code ec;
    // Only the last folder of the path is created, so its parent must exist. When creation fails
    // without an error code, ENOTDIR gives the message a reason.
    if (!fs::is_directory(plat::os::path_of(cartella), ec) && !fs::create_directory(plat::os::path_of(cartella), ec))
        return rifiuta("Impossibile creare la cartella %s: %s !!", cartella.c_str(),
                       motivo_errore(ec.value() ? ec.value() : ENOTDIR));
    Uscita u[NUMERO_TABELLE];
    for (int t = 0; t < NUMERO_TABELLE; t++) {
        std::string destinazione =
            plat::os::utf8_of(plat::os::path_of(cartella) / (std::string(nomi_tabelle[t]) + ".csv"));
        bool ok = apri_uscita(destinazione, &u[t]);
        if (ok) {
            scrivi_tabella_csv(u[t].f, p, t);
            ok = chiudi_uscita(&u[t]);
        }
        if (!ok) {
            // Discarding the outputs of the earlier tables may change errno, so the cause of the
            // failure is put aside and restored for non_scritto.
            int e = errno;
            for (int k = 0; k < t; k++)
                scarta_uscita(&u[k]);
            errno = e;
            return non_scritto(destinazione);
        }
    }
    for (int t = 0; t < NUMERO_TABELLE; t++) {
        if (!sostituisci_uscita(&u[t])) {
            int e = errno;
            // Tables already put in place stay: if the third fails, the first two are new, and the
            // outputs from the fourth on are discarded.
            for (int k = t + 1; k < NUMERO_TABELLE; k++)
                scarta_uscita(&u[k]);
            errno = e;
            return non_scritto(u[t].destinazione);
        }
    }
    return ESPORTA_FATTO;
}

Pubblicazione pubblicazione;

// When the championship last changed: the newest of its three files, so that
// publishing it again says the same; SOURCE_DATE_EPOCH, when set, instead,
// for a page made again byte for byte.
long long aggiornamento(const std::string& base)
{
    if (const char* e = std::getenv("SOURCE_DATE_EPOCH")) {
        char* fine;
        // strtoll reports overflow only through errno and never clears it, so an old value would
        // make a good number look wrong.
        errno = 0;
        long long v = std::strtoll(e, &fine, 10);
        // An empty value, trailing characters as in "12x", an overflow or a negative number are
        // all ignored, and the time comes from the files.
        if (*e && !*fine && errno == 0 && v >= 0)
            return v;
    }
    // The files as the disk spells them: an accented name is UTF-8 there,
    // or code page 437 when an earlier build wrote it.
    long long piu_recente = 0;
    // A file that cannot be found is passed over; if none of the three is found the result is 0.
    // Times are compared in whole seconds, cut down from nanoseconds.
    for (const char* estensione : {"rsl", "cal", "rec"}) {
        char nome[LUNG_NOME_FILE];
        plat::os::Info s;
        if (nome_su_disco(base.c_str(), estensione, nome) && plat::os::lookup(nome, true, &s) &&
            s.written_ns / 1000000000 > piu_recente)
            piu_recente = s.written_ns / 1000000000;
    }
    return piu_recente;
}

}  // namespace

int rifiuta(const char* formato, ...)
{
    va_list valori;
    va_start(valori, formato);
    di_errore_va(COMANDO, formato, valori);
    va_end(valori);
    return ESPORTA_RIFIUTATO;
}

// Loads the championship from the current folder, prepares *p, then adds the zones and the time.
// On false *motivo holds the message in UTF-8, and *p may be partly filled and is not to be
// published.
bool carica_pubblicazione(const char* base, const Opzioni& o, Pubblicazione* p, std::string* motivo)
{
    char testo[400];
    int16_t nsquadre, ngiornate, punti_vittoria;
    char caricato[LUNG_FILE];
    char nome_file[LUNG_NOME_FILE];
    int esito = carica_campionato(base, &nsquadre, &ngiornate, &punti_vittoria, caricato, nome_file);
    if (esito != CAMPIONATO_OK) {
        char perche[LUNG_NOME_FILE + 32];
        testo_esito(esito, nome_file, perche, sizeof perche);
        *motivo = plat::cp437_to_utf8(perche);
        return false;
    }
    // Saved so by the earlier build: published all the same, but not in silence.
    int omonima = squadra_omonima(squadre, nsquadre);
    if (omonima >= 0)
        di_errore(COMANDO, "attenzione: due squadre si chiamano %s", plat::cp437_to_utf8(squadre[omonima]).c_str());

    // Names are stored in code page 437, so the one typed is converted before the search. The
    // string must outlive the call that uses its c_str; with no team asked for, a null pointer is
    // passed instead.
    std::string squadra = o.squadra ? plat::utf8_to_cp437(o.squadra) : std::string();
    switch (prepara_pubblicazione(caricato, nsquadre, ngiornate, punti_vittoria, o.criterio, o.giornata, o.spareggi,
                                  o.squadra ? squadra.c_str() : nullptr, p)) {
    case NESSUNA_GIORNATA:
        std::snprintf(testo, sizeof testo, "Nessun risultato inserito !! La giornata %d non è ancora stata giocata.",
                      o.giornata);
        *motivo = testo;
        return false;
    // The message reads giornate_con_risultati from *p, so prepara_pubblicazione has to set it
    // even when it refuses the round.
    case GIORNATA_FUORI:
        std::snprintf(testo, sizeof testo,
                      "Giornata %d fuori dal campionato: i risultati vanno dalla giornata 1 alla %d !!", o.giornata,
                      p->giornate_con_risultati);
        *motivo = testo;
        return false;
    case SQUADRA_SCONOSCIUTA:
        std::snprintf(testo, sizeof testo, "Squadra %s non trovata nel campionato %s !!", o.squadra,
                      plat::cp437_to_utf8(base).c_str());
        *motivo = testo;
        return false;
    }
    // The upper bound can be tested only now that the number of teams is known: a zone 18-21 is
    // refused in a championship of 20.
    for (int k = 0; k < o.zone.n; k++) {
        if (o.zone.zona[k].a > p->nsquadre) {
            std::snprintf(testo, sizeof testo, "La zona %s (%d-%d) va oltre le %d squadre del campionato !!",
                          nome_zona(o.zone.zona[k].tipo), o.zone.zona[k].da, o.zone.zona[k].a, p->nsquadre);
            *motivo = testo;
            return false;
        }
    }
    p->zone = o.zone;
    p->aggiornamento = aggiornamento(base);
    return true;
}

int ligar_esporta(int argc, char** argv)
{
    Opzioni o;
    char errore[256];
    if (!leggi_opzioni(argc, argv, &o, errore, sizeof errore))
        return errore_d_uso(COMANDO, "%s", errore);
    // Answered before any championship is looked for. The flush makes a failed write show in the
    // exit status.
    if (o.aiuto || o.versione) {
        std::fputs(o.aiuto ? testo_aiuto : "ligar-esporta " LIGAR_VERSIONE "\n", stdout);
        return std::fflush(stdout) == 0 ? ESPORTA_FATTO : ESPORTA_RIFIUTATO;
    }
    if (o.formato == FORMATO_PDF && !pdf_disponibile)
        return rifiuta(
            "Questa versione non scrive PDF: pubblicate la pagina (-f html) e stampatela dal browser "
            "scegliendo Salva come PDF !!");

    // The output is named from where the command was given, before moving
    // into the championship's folder.
    std::error_code ec;
    // "-o -" is standard output, as for most commands.
    if (o.output && std::strcmp(o.output, "-") == 0)
        o.output = nullptr;
    // A relative path such as "out.html" would otherwise end up in the championship's folder once
    // current_path changes.
    std::string destinazione =
        o.output ? plat::os::utf8_of(fs::absolute(plat::os::path_of(o.output), ec)) : std::string();
    if (o.sito) {
        std::string sito = plat::os::utf8_of(fs::absolute(plat::os::path_of(o.sito), ec).lexically_normal());
        // Normalising keeps a final separator, so "sito/" is cut to "sito"; the size test leaves a
        // root "/" alone.
        while (sito.size() > 1 && plat::os::last_separator(sito) == sito.size() - 1)
            sito.pop_back();
        if (o.cartella) {
            fs::current_path(plat::os::path_of(o.cartella), ec);
            if (ec)
                return rifiuta("Cartella %s non trovata !!", o.cartella);
        }
        return pubblica_sito(o, sito);
    }
    fs::path nome = plat::os::path_of(o.nome);
    fs::path cartella = o.cartella ? plat::os::path_of(o.cartella) : fs::path();
    // A folder in the name is added to the one given as an option: "camp" with "dati/esempio.cal"
    // gives "camp/dati". An absolute path in the name replaces the option.
    if (nome.has_parent_path())
        cartella /= nome.parent_path();
    std::string battuto = base_del_campionato(nome);
    // A name that ends in a separator, such as "dati/", has no file part and arrives here empty.
    if (battuto.empty()) {
        di_errore(COMANDO, "manca il nome del campionato in %s", o.nome);
        return ESPORTA_USO;
    }
    if (!cartella.empty()) {
        // The whole process moves, so from here on relative paths start from the championship's
        // folder.
        fs::current_path(cartella, ec);
        if (ec)
            return rifiuta("Cartella %s non trovata !!", plat::os::utf8_of(cartella).c_str());
    }

    // As typed on a UTF-8 terminal, or in code page 437 bytes as the earlier
    // builds named the files; a character the program has no byte for can
    // name none of its championships.
    char base[LUNG_FILE];
    if (!plat::program_name(battuto.c_str(), base, sizeof base))
        return rifiuta("File %s.rsl non trovato !!", battuto.c_str());
    // A name the system would take for a device or a stream is never opened.
    plat::NameCheck c = plat::check_name(base);
    if (c.fault != plat::NameFault::None && c.fault != plat::NameFault::Separator &&
        c.fault != plat::NameFault::Hidden) {
        char perche[40];
        plat::name_fault_text(c, perche, sizeof perche);
        return rifiuta("%s: %s !!", battuto.c_str(), plat::cp437_to_utf8(perche).c_str());
    }

    std::string motivo;
    Pubblicazione& p = pubblicazione;
    if (!carica_pubblicazione(base, o, &p, &motivo))
        return rifiuta("%s", motivo.c_str());

    bool tutte = o.formato == FORMATO_CSV && o.tabella == TUTTE_LE_TABELLE;
    // Asking for all the tables takes effect only with CSV and an output path; in other cases the
    // standings stand in for them.
    int tabella = o.tabella == TUTTE_LE_TABELLE ? TABELLA_CLASSIFICA : o.tabella;
    if (!o.output) {
        scrivi(stdout, p, o, tabella);
        // ferror is tested too, because an earlier write may have failed while the final flush,
        // with nothing left to write, succeeds.
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            return rifiuta("Errore di scrittura sull'uscita standard: %s !!", motivo_errore(errno));
        return ESPORTA_FATTO;
    }
    return tutte ? in_cartella(destinazione, p) : in_file(destinazione, p, o, tabella);
}
