/*
 * Publishes the championship in memory into a folder with its name and reports the outcome on the
 * terminal and in two short lines for the screen. pubblica_campionato_in_memoria checks the name,
 * prepares one Pubblicazione and has the files written from it through scrivi_file, giving up at
 * the first failure. The clock and the destination are kept in static variables, so they must be
 * set before the call that should use them.
 */
#include "esporta/in_memoria.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "esporta/immagine.h"
#include "esporta/opzioni.h"
#include "esporta/pdf.h"
#include "esporta/pubblicazione.h"
#include "esporta/scrittura.h"
#include "esporta/testo.h"
#include "esporta/uscita.h"
#include "platform/cp437.h"
#include "platform/name_check.h"
#include "platform/os_file.h"

namespace fs = std::filesystem;

namespace {

// Null until orologio_di_pubblicazione gives one; the moment published is then 0.
long long (*orologio)();
// One object filled again by each call, so two publications cannot run at the same time.
Pubblicazione pubblicazione;
std::string radice = "pubblicati";
bool completa = false;

// dim is the size of both buffers: a longer text is cut and still ends with its zero.
void righe(char* riga1, char* riga2, std::size_t dim, const std::string& a, const std::string& b)
{
    std::snprintf(riga1, dim, "%s", plat::utf8_to_cp437(a).c_str());
    std::snprintf(riga2, dim, "%s", plat::utf8_to_cp437(b).c_str());
}

// A name that can be a folder of its own on every system, since a published
// folder is copied to others' machines and servers: Windows' rule everywhere.
bool nome_da_cartella(const std::string& s) { return plat::check_name(s.c_str(), true).fault == plat::NameFault::None; }

// What a published folder holds: the CSV tables by their Tabella, then these.
enum Cosa { PAGINA = NUMERO_TABELLE, IMMAGINE, RISULTATI, DOCUMENTO, FINE };

bool scrivi_file(const std::string& destinazione, const Pubblicazione& p, int cosa)
{
    Uscita u;
    if (!apri_uscita(destinazione, &u))
        return false;
    bool ok = true;
    switch (cosa) {
    case PAGINA: scrivi_pagina_html(u.f, p); break;
    case IMMAGINE: ok = scrivi_immagine_png(u.f, p, IMMAGINE_CLASSIFICA); break;
    case RISULTATI: ok = scrivi_immagine_png(u.f, p, IMMAGINE_RISULTATI); break;
    case DOCUMENTO: scrivi_documento_pdf(u.f, p); break;
    default: scrivi_tabella_csv(u.f, p, cosa); break;
    }
    // Closing comes first, so it happens even when the drawing failed; the replacement is tried
    // only if both went well.
    return chiudi_uscita(&u) && ok && sostituisci_uscita(&u);
}

std::string nome_del_file(const std::string& base, int cosa)
{
    switch (cosa) {
    case PAGINA: return base + ".html";
    case IMMAGINE: return base + ".png";
    case RISULTATI: return base + "-risultati.png";
    case DOCUMENTO: return base + ".pdf";
    // The tables' names do not contain base. cosa is the index here, so it must be below
    // NUMERO_TABELLE.
    default: return std::string(nomi_tabelle[cosa]) + ".csv";
    }
}

}  // namespace

void orologio_di_pubblicazione(long long (*adesso)()) { orologio = adesso; }

void luogo_di_pubblicazione(const char* r, bool tutto)
{
    radice = r;
    completa = tutto;
}

bool pubblica_campionato_in_memoria(const char* nome, int nsquadre, int ngiornate, int punti_vittoria, char* riga1,
                                    char* riga2, std::size_t dim)
{
    if (nsquadre <= 0) {
        std::fputs("ligar: nessun campionato in memoria, niente da pubblicare\n", stderr);
        righe(riga1, riga2, dim, "Nessun campionato in memoria !!", "Niente da pubblicare.");
        return false;
    }
    std::string base = in_utf8(nome, LUNG_FILE);
    if (base.empty())
        base = "campionato";
    if (!nome_da_cartella(base)) {
        std::fprintf(stderr, "ligar: il nome %s non può essere una cartella: niente pubblicato\n", base.c_str());
        righe(riga1, riga2, dim, "Nome non adatto a una cartella !!", "Niente pubblicato.");
        return false;
    }

    // What ligar-esporta does with no option but the name.
    Opzioni o;
    char errore[256];
    char comando[] = "ligar-esporta", argomento[] = "campionato";
    char* argv[] = {comando, argomento, nullptr};
    // The argument only fills the name's place, as base is the name used: what counts is the
    // criterion, tie-breaks and zones left in o.
    leggi_opzioni(2, argv, &o, errore, sizeof errore);
    Pubblicazione& p = pubblicazione;
    prepara_pubblicazione(plat::utf8_to_cp437(base).c_str(), nsquadre, ngiornate, punti_vittoria, o.criterio, 0,
                          o.spareggi, nullptr, &p);
    p.zone = o.zone;
    p.aggiornamento = orologio ? orologio() : 0;

    std::string cartella = plat::os::utf8_of(plat::os::path_of(radice) / plat::os::path_of(base));
    std::error_code ec;
    // With ec a failure is reported instead of thrown; a folder already there is no error.
    fs::create_directories(plat::os::path_of(cartella), ec);
    const char* fatto = completa          ? (pdf_disponibile ? "pagina, immagini, CSV e PDF" : "pagina, immagini e CSV")
                        : pdf_disponibile ? "la pagina, l'immagine e il PDF"
                                          : "la pagina e l'immagine";
    bool ok = !ec;
    int e = ec.value();
    // The tables have the numbers before PAGINA, so the short publication starts from there.
    for (int c = completa ? 0 : static_cast<int>(PAGINA); c < FINE; c++) {
        // After a failure the rest is passed over, so e keeps the error of the file that failed.
        // Files already replaced stay.
        if (!ok || (c == DOCUMENTO && !pdf_disponibile) || (c == RISULTATI && !completa))
            continue;
        ok = scrivi_file(plat::os::utf8_of(plat::os::path_of(cartella) / plat::os::path_of(nome_del_file(base, c))), p,
                         c);
        e = errno;
    }
    // ec can be used again: ok and e already hold what create_directories said.
    std::string dove = plat::os::utf8_of(fs::absolute(plat::os::path_of(cartella), ec));
    if (!ok) {
        std::fprintf(stderr, "ligar: pubblicazione in %s non riuscita: %s\n", dove.c_str(), motivo_errore(e));
        righe(riga1, riga2, dim, "Pubblicazione non riuscita !!", motivo_errore(e));
        return false;
    }
    std::printf("ligar: pubblicati %s in %s/\n", fatto, dove.c_str());
    std::fflush(stdout);
    righe(riga1, riga2, dim, "Pubblicati in " + radice + "/" + base + "/", fatto);
    return true;
}
