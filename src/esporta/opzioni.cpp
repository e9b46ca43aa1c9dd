/*
 * Turns the arguments of ligar-esporta into one Opzioni. leggi_opzioni sets the defaults, lets
 * prossima_opzione walk the line against the table voci, and hands an option that takes a value to
 * valore, which checks the text and stores it. Rules that tie several options together are tested
 * after the walk, since options may come in any order. A refusal leaves its reason in errore and
 * comes back as false.
 */
#include "esporta/opzioni.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "comandi/riga_comando.h"
#include "esporta/pubblicazione.h"
#include "rules/criteri.h"

// Positions follow enum Tabella: valore stores the index it finds here as the table. "risultati"
// is left out because its value equals NUMERO_TABELLE, one past the end.
const char* const nomi_tabelle[NUMERO_TABELLE] = {
    "classifica", "avulsa", "calendario", "recuperi", "squadre", "scontri", "campionato",
};

// Formats, criteria and table names are spelled out by hand, not built from voci or nomi_tabelle,
// so a change there has to be repeated here.
const char* const testo_aiuto =
    "Uso: ligar-esporta [OPZIONI] NOME\n"
    "     ligar-esporta [-C CARTELLA] --sito DIR\n"
    "Pubblica il campionato NOME (i file NOME.rsl, NOME.cal e NOME.rec) come pagina HTML,\n"
    "tabelle CSV, documento JSON, immagine PNG o documento PDF: classifica, classifica\n"
    "avulsa, calendario, partite da recuperare e dati statistici delle squadre.\n"
    "\n"
    "  -C, --cartella DIR    la cartella del campionato (normalmente quella corrente)\n"
    "  -f, --formato F       html (normale), csv, json, png (un'immagine da condividere,\n"
    "                        larga 1080 pixel) o pdf (A4: classifica, risultati, calendario)\n"
    "  -g, --giornata N      la classifica ricalcolata dai risultati delle giornate 1..N\n"
    "  -c, --criterio K      l'ordine della classifica: avulsa (normale: a pari punti\n"
    "                        decidono gli spareggi), oppure da 0 a 7 come nel programma\n"
    "      --spareggi LISTA  gli spareggi dell'avulsa, separati da virgole, tra\n"
    "                        punti-scontri, differenza-scontri, fatti-scontri,\n"
    "                        differenza, fatti, vinte e riapplica (normale:\n"
    "                        punti-scontri,differenza-scontri,differenza,fatti)\n"
    "      --sito DIR        pubblica ogni campionato della cartella in DIR: pagina,\n"
    "                        immagini e tabelle CSV di ciascuno, e la pagina index.html\n"
    "      --zone ZONE       le zone della classifica per posizioni, separate da\n"
    "                        virgole: promozione, playoff, playout, retrocessione\n"
    "                        (per esempio promozione:1,playoff:2-5,retrocessione:17-20)\n"
    "  -s, --squadra NOME    i dati statistici di questa squadra soltanto\n"
    "  -t, --tabella T       con csv, una tabella sola: classifica, avulsa, calendario,\n"
    "                        recuperi, squadre, scontri o campionato; con png, classifica\n"
    "                        (normale) o risultati (la giornata e il turno seguente)\n"
    "  -o, --output FILE     scrive in FILE invece che sull'uscita standard; con csv senza\n"
    "                        --tabella, FILE è una cartella che riceve tutte le tabelle\n"
    "  -h, --help            mostra questo aiuto\n"
    "  -V, --version         mostra la versione\n"
    "\n"
    "Criteri: avulsa (a pari punti gli spareggi), 0 solo punti, 1 completa, 2 goal fatti,\n"
    "3 goal subiti, 4 partite vinte, 5 partite perse, 6 partite pareggiate, 7 differenza reti.\n"
    "Uscita: 0 fatto, 1 campionato o richiesta rifiutati, 2 riga di comando errata.\n";

namespace {

// valore switches on the short letter. Entries with 0 have no letter and are told apart by their
// long name.
const OpzioneComando voci[] = {
    {"cartella", 'C', true},
    {"formato", 'f', true},
    {"giornata", 'g', true},
    {"criterio", 'c', true},
    {"squadra", 's', true},
    {"tabella", 't', true},
    {"output", 'o', true},
    {"help", 'h', false},
    {"version", 'V', false},
    // Only a long name: no letter that another command gives to something else.
    {"spareggi", 0, true},
    {"zone", 0, true},
    {"sito", 0, true},
};
constexpr int NUMERO_VOCI = sizeof voci / sizeof voci[0];

// A whole decimal number within 1 .. 999, else 0.
int numero(const char* s)
{
    // At most three characters, so atoi cannot overflow: "1000" gives 0, "007" gives 7.
    if (!*s || std::strlen(s) > 3)
        return 0;
    // atoi alone would take "+5", " 5" or "3a"; here all three give 0.
    for (const char* p = s; *p; p++)
        if (*p < '0' || *p > '9')
            return 0;
    return std::atoi(s);
}

// Stores one option's value in o. Folder, output, team and site are kept as pointers into testo,
// not copied, so that text must live as long as o.
bool valore(const OpzioneComando& v, const char* testo, Opzioni* o, char* errore, std::size_t dim)
{
    switch (v.corta) {
    // The three long-only options share this case. Whatever is neither zone nor sito is read as
    // spareggi, so another long-only option needs its own test before the last return.
    case 0:
        if (!std::strcmp(v.lunga, "zone"))
            return leggi_zone(testo, &o->zone, errore, dim);
        if (!std::strcmp(v.lunga, "sito")) {
            o->sito = testo;
            return true;
        }
        return leggi_spareggi(testo, &o->spareggi, errore, dim);
    case 'C': o->cartella = testo; return true;
    case 'o': o->output = testo; return true;
    case 's': o->squadra = testo; return true;
    case 'f':
        if (!std::strcmp(testo, "html"))
            o->formato = FORMATO_HTML;
        else if (!std::strcmp(testo, "csv"))
            o->formato = FORMATO_CSV;
        else if (!std::strcmp(testo, "json"))
            o->formato = FORMATO_JSON;
        else if (!std::strcmp(testo, "png"))
            o->formato = FORMATO_PNG;
        else if (!std::strcmp(testo, "pdf"))
            o->formato = FORMATO_PDF;
        else
            return errore_in(errore, dim, "formato sconosciuto: %s (html, csv, json, png o pdf)", testo);
        return true;
    case 'g':
        o->giornata = numero(testo);
        // 0 in o->giornata means that no matchday was asked for, so numero can use the same 0 for
        // a refusal: "--giornata 0" is an error, not the default.
        if (o->giornata == 0)
            return errore_in(errore, dim, "giornata non valida: %s (un numero da 1 in su)", testo);
        return true;
    case 'c':
        // The criterion is kept as its character, '3' and not 3. "10" starts with a known one but
        // fails on the second character.
        if (criterio_di(testo[0]) && testo[1] == '\0')
            o->criterio = testo[0];
        else if (!std::strcmp(testo, CODICE_AVULSA))
            o->criterio = CRITERIO_AVULSA;
        else
            return errore_in(errore, dim, "criterio sconosciuto: %s (da 0 a 7, oppure avulsa)", testo);
        return true;
    case 't':
        // Tested apart because nomi_tabelle does not hold it. Whether it suits the format is
        // judged in leggi_opzioni, as --formato may still follow.
        if (!std::strcmp(testo, "risultati")) {
            o->tabella = TABELLA_RISULTATI;
            return true;
        }
        for (int k = 0; k < NUMERO_TABELLE; k++) {
            if (!std::strcmp(testo, nomi_tabelle[k])) {
                o->tabella = k;
                return true;
            }
        }
        return errore_in(errore, dim,
                         "tabella sconosciuta: %s (classifica, avulsa, calendario, recuperi, squadre, scontri, "
                         "campionato o risultati)",
                         testo);
    }
    // Reached by a letter without a case, such as 'h' or 'V', which leggi_opzioni handles itself;
    // errore is not filled here.
    return false;
}

}  // namespace

bool leggi_opzioni(int argc, char** argv, Opzioni* o, char* errore, std::size_t dim)
{
    *o = Opzioni{};
    o->formato = FORMATO_HTML;
    o->criterio = CRITERIO_AVULSA;
    o->spareggi = SPAREGGI_ITALIANI;
    // The zeroed value would mean TABELLA_CLASSIFICA, so "none chosen" has to be set explicitly.
    o->tabella = TUTTE_LE_TABELLE;
    LetturaRiga riga;
    inizia_lettura(&riga, argc, argv, false);
    int quale = 0;
    const char* testo = nullptr;
    for (int e; (e = prossima_opzione(&riga, voci, NUMERO_VOCI, &quale, &testo)) != RIGA_FINE;) {
        const OpzioneComando& v = voci[quale];
        switch (e) {
        case RIGA_SCONOSCIUTA: return errore_in(errore, dim, "opzione sconosciuta: %s", testo);
        case RIGA_VALORE_INATTESO: return errore_in(errore, dim, "l'opzione --%s non vuole un valore", v.lunga);
        case RIGA_SENZA_VALORE: return errore_in(errore, dim, "manca il valore di --%s", v.lunga);
        case RIGA_ARGOMENTO:
            if (o->nome)
                return errore_in(errore, dim, "un campionato alla volta: %s e %s", o->nome, testo);
            o->nome = testo;
            break;
        default:
            // 'h' and 'V' are the two entries without a value, so anything but 'h' sets versione.
            // A third such option would need its own branch.
            if (!v.con_valore)
                (v.corta == 'h' ? o->aiuto : o->versione) = true;
            else if (!valore(v, testo, o, errore, dim))
                return false;
        }
    }
    // Comes before the checks on combinations, so --help works without a championship. The walk
    // has already gone to the end, though: "--help --formato x" still fails on the format.
    if (o->aiuto || o->versione)
        return true;
    if (o->sito) {
        // Each championship gets every output of its own: a page, pictures
        // and all the tables, as its standings stand.
        if (o->nome)
            return errore_in(errore, dim, "--sito pubblica tutti i campionati della cartella, senza nome: %s", o->nome);
        // Compared with the defaults, so an explicit "--formato html" passes. Criterion,
        // tie-breaks, zones and folder stay allowed with --sito.
        if (o->formato != FORMATO_HTML || o->tabella != TUTTE_LE_TABELLE || o->output || o->squadra || o->giornata)
            return errore_in(errore, dim, "--sito non vale con --formato, --tabella, --output, --squadra o --giornata");
        return true;
    }
    if (!o->nome)
        return errore_in(errore, dim, "manca il nome del campionato");
    // Past the first branch the format is not png, which rules out risultati; any other table then
    // needs csv. So "-f json -t squadre" is refused by the last test, while "-f csv -t squadre"
    // passes.
    if (o->formato == FORMATO_PNG) {
        if (o->tabella != TUTTE_LE_TABELLE && o->tabella != TABELLA_CLASSIFICA && o->tabella != TABELLA_RISULTATI)
            return errore_in(errore, dim, "con --formato png, --tabella è classifica o risultati");
    } else if (o->tabella == TABELLA_RISULTATI) {
        return errore_in(errore, dim, "--tabella risultati vale solo con --formato png");
    } else if (o->tabella != TUTTE_LE_TABELLE && o->formato != FORMATO_CSV) {
        return errore_in(errore, dim, "--tabella vale solo con --formato csv o png");
    }
    return true;
}
