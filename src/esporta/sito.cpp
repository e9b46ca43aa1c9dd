/*
 * Publishes the folder's championships as one site, built in a new folder and then exchanged with
 * the old site. pubblica_sito checks the target, lists the .rsl names and loads one championship
 * at a time into the shared pubblicata, whose files scrivi_campionato writes before the next load
 * reuses it. A championship that cannot be loaded is only noted for the index, while a failed
 * write abandons the new folder and leaves the exchange untried. The index and the marker file
 * come last, and errno carries the cause of a failed write up to the final message.
 */
#include "esporta/sito.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "comandi/riga_comando.h"
#include "esporta/esporta.h"
#include "esporta/immagine.h"
#include "esporta/scrittura.h"
#include "esporta/testo.h"
#include "esporta/uscita.h"
#include "platform/cp437.h"
#include "platform/dir.h"
#include "platform/folder_replace.h"
#include "platform/os_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* COMANDO = "ligar-esporta";
// Rows of the name table in pubblica_sito, given to list_program_names as its limit.
constexpr int MAX_CAMPIONATI = 200;

// What the index needs of one championship, copied out of pubblicata because the next load
// overwrites it.
struct Voce {
    std::string nome;  // UTF-8: the files' name, and the page's
    bool pubblicato;
    std::string motivo;     // when not
    std::string titolo;     // the championship's name
    std::string capolista;  // the leader, empty before any result
    // Both stay 0 for a championship not published; the index does not read them then.
    int giornata, nsquadre;
};

// One for the whole run, refilled for each championship: whatever must outlive the next load has
// to be copied or written before it.
Pubblicazione pubblicata;

// Closes a file of the site once its data are on the disk; false with errno
// set when that or the writing before (ok false) failed.
bool chiudi_sul_disco(std::FILE* f, bool ok)
{
    // The page and table writers return nothing, so a write they lost shows up only here, in the
    // stream's error flag.
    ok = !std::ferror(f) && ok;
    // Kept aside because the sync and the close below may change errno; the first failure is the
    // one reported.
    int e = errno;
    if (!plat::file_sync(f) && ok) {
        ok = false;
        e = errno;
    }
    // The stream is closed even after a failure, so the caller must not use f again whatever the
    // result.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        e = errno;
    }
    errno = e;
    return ok;
}

// A file of the site, written whole and put on the disk.
bool scrivi_file(const std::string& percorso, const Pubblicazione& p, int cosa)
{
    // The x asks for a file that does not exist yet: two outputs falling on the same name stop the
    // publication instead of one overwriting the other.
    std::FILE* f = plat::os::open_stream(percorso.c_str(), "wx");
    if (!f)
        return false;
    bool ok = true;
    // cosa is -1 for the page, -2 for the picture of the standings, -3 for that of the results,
    // and from 0 up the number of a table.
    if (cosa == -1)
        scrivi_pagina_html(f, p);
    else if (cosa == -2 || cosa == -3)
        ok = scrivi_immagine_png(f, p, cosa == -2 ? IMMAGINE_CLASSIFICA : IMMAGINE_RISULTATI);
    else
        scrivi_tabella_csv(f, p, cosa);
    return chiudi_sul_disco(f, ok);
}

// A name as a link: every byte but letters, digits and ".-_" by its code.
std::string in_indirizzo(const std::string& s)
{
    std::string r;
    for (unsigned char c : s) {
        // isalnum follows the locale and could accept bytes past ASCII; the second test sends
        // every byte of a multibyte UTF-8 character to its code.
        if (std::isalnum(c) && c < 0x80)
            r += static_cast<char>(c);
        else if (c == '.' || c == '-' || c == '_')
            r += static_cast<char>(c);
        else {
            // Room for the percent sign, two hexadecimal digits and the terminator: a space gives
            // %20, and è, two bytes in UTF-8, gives %C3%A8.
            char x[4];
            std::snprintf(x, sizeof x, "%%%02X", c);
            r += x;
        }
    }
    return r;
}

void html(std::FILE* f, const std::string& s) { scrivi_html(f, s); }

const char* const STILE_INDICE = R"(
* { box-sizing: border-box; }
body { margin: 0; font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: 15px; line-height: 1.35; }
header { background: #0000AA; color: #fff; padding: .6rem 1rem; border-bottom: 4px solid #00AA00; }
header h1 { margin: 0; font-size: 1.4rem; color: #FFFF55; }
main { padding: .5rem 1rem 1rem; max-width: 46rem; }
ul { list-style: none; padding: 0; }
li { border-bottom: 1px solid #AAAAAA; padding: .5rem 0; }
li a { font-weight: bold; font-size: 1.1rem; color: #0000AA; }
li p { margin: .15rem 0; }
.file a { font-weight: normal; font-size: .85rem; margin-right: .8rem; }
.guasto { color: #AA0000; }
@media (max-width: 480px) { header, main { padding-left: .5rem; padding-right: .5rem; } }
)";

// The index, with the championships in the order of voci; quando is the latest change among those
// published.
bool scrivi_indice(const std::string& percorso, const std::vector<Voce>& voci, long long quando)
{
    std::FILE* f = plat::os::open_stream(percorso.c_str(), "wx");
    if (!f)
        return false;
    std::fputs(
        "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"generator\" content=\"ligar-esporta " LIGAR_VERSIONE
        "\">\n<title>Campionati</title>\n"
        "<style>",
        f);
    std::fputs(STILE_INDICE, f);
    std::fputs("</style>\n</head>\n<body>\n<header><h1>Campionati</h1><p>Aggiornato al ", f);
    html(f, data_testo(quando));
    std::fputs("</p></header>\n<main>\n<ul id=\"campionati\">\n", f);
    for (const Voce& v : voci) {
        // For the links only: the result holds just letters, digits, percent signs and ".-_", so
        // it can stand inside an attribute unescaped. Visible text goes through html instead.
        std::string a = in_indirizzo(v.nome);
        // No link here, since no files were written for this championship.
        if (!v.pubblicato) {
            std::fputs("<li class=\"guasto\"><strong>", f);
            html(f, v.nome);
            std::fputs("</strong><p>Non pubblicato: ", f);
            html(f, v.motivo);
            std::fputs("</p></li>\n", f);
            continue;
        }
        std::fprintf(f, "<li><a href=\"%s.html\">", a.c_str());
        html(f, v.titolo);
        std::fputs("</a>\n<p>", f);
        if (v.capolista.empty()) {
            std::fputs("Nessuna giornata ancora giocata", f);
        } else {
            std::fputs("Capolista <strong>", f);
            html(f, v.capolista);
            std::fputs("</strong> dopo la ", f);
            html(f, giornata_testo(v.giornata));
        }
        std::fprintf(f,
                     " · %d squadre</p>\n<p class=\"file\"><a href=\"%s.png\">Classifica (immagine)</a>"
                     "<a href=\"%s-risultati.png\">Risultati (immagine)</a><a href=\"%s/classifica.csv\">"
                     "Tabelle CSV</a></p></li>\n",
                     v.nsquadre, a.c_str(), a.c_str(), a.c_str());
    }
    std::fputs("</ul>\n</main>\n</body>\n</html>\n", f);
    // The writes above are not checked one by one; the stream's error flag, read while closing,
    // covers them.
    return chiudi_sul_disco(f, true);
}

// One championship's files into the new site.
bool scrivi_campionato(const std::string& dove, const std::string& nome, const Pubblicazione& p)
{
    fs::path d = plat::os::path_of(dove);
    auto in = [](const fs::path& f) { return plat::os::utf8_of(f); };
    if (!scrivi_file(in(d / (nome + ".html")), p, -1) || !scrivi_file(in(d / (nome + ".png")), p, -2) ||
        !scrivi_file(in(d / (nome + "-risultati.png")), p, -3))
        return false;
    // The folder must exist before the tables are opened inside it.
    if (!plat::os::make_folder(in(d / nome).c_str(), 0777))
        return false;
    // t is both the number scrivi_tabella_csv takes and the index of the file's name, so
    // nomi_tabelle must keep the order of the tables.
    for (int t = 0; t < NUMERO_TABELLE; t++)
        if (!scrivi_file(in(d / nome / (std::string(nomi_tabelle[t]) + ".csv")), p, t))
            return false;
    // Syncs the entries of the tables' folder; the folder above is synced by pubblica_sito once it
    // is complete.
    return plat::folder_sync(in(d / nome).c_str()) == plat::FileError::None;
}

}  // namespace

int pubblica_sito(const Opzioni& o, const std::string& sito)
{
    // Only a folder this command made is ever replaced, never one that is
    // someone's own, nor a link to somewhere else.
    plat::os::Info s;
    // A target that does not exist yet is accepted, for a first publication; any other failure to
    // look it up is a refusal.
    if (plat::os::lookup(sito.c_str(), false, &s)) {
        plat::os::Info segno;
        if (s.kind != plat::os::Kind::Folder ||
            !plat::os::lookup(plat::os::utf8_of(plat::os::path_of(sito) / SEGNO_DEL_SITO).c_str(), false, &segno) ||
            segno.kind != plat::os::Kind::Regular)
            return rifiuta("La cartella %s non è un sito fatto da --sito: non la sostituisco !!", sito.c_str());
    } else if (errno != ENOENT) {
        return rifiuta("Impossibile scrivere %s: %s !!", sito.c_str(), motivo_errore(errno));
    }

    static char nomi[MAX_CAMPIONATI][LUNG_FILE];
    int quanti = plat::list_program_names("*.rsl", &nomi[0][0], LUNG_FILE, MAX_CAMPIONATI);
    if (quanti == 0)
        return rifiuta("Nessun campionato da pubblicare nella cartella !!");

    std::string nuovo;
    if (plat::folder_begin(sito.c_str(), &nuovo) != plat::FileError::None)
        return rifiuta("Impossibile scrivere %s: %s !!", sito.c_str(), motivo_errore(errno));
    std::vector<Voce> voci;
    long long piu_recente = 0;
    bool ok = true;
    // ok turns false only when writing fails, and that ends the loop; a championship that cannot
    // be loaded leaves it true and the next one is tried.
    for (int k = 0; k < quanti && ok; k++) {
        // Starts as not published, so the early exit below needs only the reason that
        // carica_pubblicazione fills in.
        Voce v{plat::cp437_to_utf8(nomi[k]), false, "", "", "", 0, 0};
        Pubblicazione& p = pubblicata;
        if (!carica_pubblicazione(nomi[k], o, &p, &v.motivo)) {
            di_errore(COMANDO, "%s non pubblicato: %s", v.nome.c_str(), v.motivo.c_str());
            voci.push_back(v);
            continue;
        }
        v.pubblicato = true;
        v.titolo = in_utf8(p.nome, LUNG_FILE);
        v.giornata = p.giornata;
        v.nsquadre = p.nsquadre;
        // Before any round is played the first row leads nothing: capolista stays empty, and the
        // index says so instead.
        if (p.giornata > 0)
            v.capolista = nome_utf8(p.classifica[0].r.nome);
        if (p.aggiornamento > piu_recente)
            piu_recente = p.aggiornamento;
        ok = scrivi_campionato(nuovo, v.nome, p);
        voci.push_back(v);
    }
    ok = ok && scrivi_indice(plat::os::utf8_of(plat::os::path_of(nuovo) / "index.html"), voci, piu_recente);
    if (ok) {
        // Without this marker the check at the top would refuse to replace the site at the next
        // publication.
        std::FILE* f =
            plat::os::open_stream(plat::os::utf8_of(plat::os::path_of(nuovo) / SEGNO_DEL_SITO).c_str(), "wx");
        // The text is written while the arguments are evaluated, so before the file is closed;
        // when f is null neither happens.
        ok = f &&
             chiudi_sul_disco(
                 f, std::fputs("Fatto da ligar-esporta --sito: la prossima pubblicazione lo sostituisce.\n", f) >= 0);
    }
    // The new folder's own entries go to the disk before the exchange, so that the site put in
    // place is a whole one.
    ok = ok && plat::folder_sync(nuovo.c_str()) == plat::FileError::None;
    // Saved before folder_discard can change it; when the writing went well and only the exchange
    // failed, the value is taken again below.
    int e = errno;
    if (!ok || plat::folder_replace(nuovo.c_str(), sito.c_str()) != plat::FileError::None) {
        if (ok)
            e = errno;
        plat::folder_discard(nuovo);
        errno = e;
        return rifiuta("Impossibile scrivere %s: %s !!", sito.c_str(), motivo_errore(e));
    }
    // The old site, exchanged into the new one's place.
    plat::folder_discard(nuovo);
    // The site is already in place here: the status only tells that some championships appear in
    // it with a reason instead of their files.
    for (const Voce& v : voci)
        if (!v.pubblicato)
            return ESPORTA_INCOMPLETO;
    return ESPORTA_FATTO;
}
