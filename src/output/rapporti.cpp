#include "output/rapporti.h"

#include <cstring>

#include "platform/printer.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "rules/ordina.h"
#include "state/stato.h"

namespace {

// The frame of the printed standings, in code page 437.
// ╔══════════════╤═══════════════════╤═══════════════════╤═══════════════════╤═══╗
const char FOGLIO_CIMA[] =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xD1\xCD\xCD\xCD\xBB";
// ║ SQUADRE      │      TOTALE       │       CASA        │       FUORI       │M/I║
const char FOGLIO_GRUPPI[] =
    "\xBA SQUADRE      \xB3      TOTALE       \xB3       CASA        \xB3       FUORI       \xB3M/I\xBA";
// ║             P│G   V   N   P  F  S│G   V   N   P  F  S│G   V   N   P  F  S│   ║
const char FOGLIO_COLONNE[] =
    "\xBA             P\xB3G   V   N   P  F  S\xB3G   V   N   P  F  S\xB3G   V   N   P  F  S\xB3   \xBA";
// ║              │                   │                   │                   │   ║
const char FOGLIO_VUOTA[] =
    "\xBA              \xB3                   \xB3                   \xB3                   \xB3   \xBA";
// ╚══════════════════════════════════════════════════════════════════════════════╝
const char FOGLIO_FONDO[] =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xBC";

// Names and results are printed with a bound, so that a field that lost its
// terminator cannot run into the next one.
void stampa_incontro(int g, int m, const char* separatore)
{
    printer_printf("\n\r%.20s%s%.20s ", matrice[g][m][0], separatore, matrice[g][m][1]);
    if (risultati[g][m][0] != 'V')
        printer_printf("%.9s", risultati[g][m]);
}

int ultima_giornata(int nsquadre)
{
    int t = giornate_totali(nsquadre);
    return t < MAX_GIORNATE ? t : MAX_GIORNATE;
}

int incontri(int nsquadre)
{
    int n = incontri_per_giornata(nsquadre);
    return n < MAX_INCONTRI ? n : MAX_INCONTRI;
}

}  // namespace

void stampa_intestazione() { printer_printf("%26s*** LIGAR V 4.3 ***%34s\n\r\n\r", "", ""); }

void stampa_squadre(int nsquadre)
{
    stampa_intestazione();
    printer_puts("\n\rSquadre partecipanti :\r\n");
    printer_puts("\n\r");
    for (int i = 0; i < nsquadre && i < MAX_SQUADRE; i++)
        printer_printf("%.20s\n\r", squadre[i]);
}

void stampa_campionato(int nsquadre, int ngiornate)
{
    stampa_intestazione();
    int t = ultima_giornata(nsquadre);
    for (int g = 0; g <= ngiornate && g < t; g++) {
        if (!giornata_definita(g))
            continue;
        printer_printf("\n\r%d\xF8 Giornata\n\r", g + 1);
        for (int m = 0; m < incontri(nsquadre); m++)
            stampa_incontro(g, m, "- ");
        printer_puts("\n\r");
    }
}

void stampa_giornata(int nsquadre, int giornata)
{
    if (giornata < 1 || giornata > ultima_giornata(nsquadre))
        return;
    stampa_intestazione();
    printer_printf("%d\xF8 Giornata\n\r", giornata);
    // A round not entered yet may still hold the away names of an earlier
    // championship of this run: its lines stay empty instead.
    bool definita = giornata_definita(giornata - 1);
    for (int m = 0; m < incontri(nsquadre); m++) {
        if (definita)
            stampa_incontro(giornata - 1, m, "-");
        else
            printer_puts("\n\r- ");
    }
    printer_puts("\n\r");
}

void stampa_classifica(int nsquadre, const char* nome_file)
{
    // Results and penalties since the last standings display, or a load, may
    // have left the records out of order: the sheet is ordered afresh, as
    // the user last asked, without touching the order kept in memory.
    static RecordSquadra righe[RIGHE_SQUADRE];
    int n = nsquadre < MAX_SQUADRE ? nsquadre : MAX_SQUADRE;
    if (n < 0)
        n = 0;
    std::memcpy(righe, record, sizeof(RecordSquadra) * static_cast<size_t>(n));
    ordina_come_ultima_classifica(righe, n);
    int g = giornata_classifica(nsquadre);
    stampa_intestazione();
    printer_printf("\n\rCampionato di calcio : %.29s \n\r\n\r", nome_file);
    printer_printf("Classifica alla %d\xF8 giornata\n\r", g);
    printer_printf("%s\n\r", FOGLIO_CIMA);
    printer_printf("%s\n\r", FOGLIO_GRUPPI);
    printer_printf("%s\n\r", FOGLIO_COLONNE);
    printer_printf("%s\n\r", FOGLIO_VUOTA);
    for (int i = 0; i < n; i++) {
        const RecordSquadra& r = righe[i];
        // ║%-12.11s%2d│%-2d│%2d│%3d│%3d│%2d│%2d│%-2d│%2d│%3d│%3d│%2d│%2d│%-2d│%2d│%3d│%3d│%2d│%2d│%+3d║
        printer_printf(
            "\xBA%-12.11s%2d\xB3%-2d\xB3%2d\xB3%3d\xB3%3d\xB3%2d\xB3%2d"
            "\xB3%-2d\xB3%2d\xB3%3d\xB3%3d\xB3%2d\xB3%2d"
            "\xB3%-2d\xB3%2d\xB3%3d\xB3%3d\xB3%2d\xB3%2d"
            "\xB3%+3d\xBA\n\r",
            r.nome, r.punti, r.giocate, r.vinte, r.pareggiate, r.perse, r.gol_fatti, r.gol_subiti, r.giocate_casa,
            r.vinte_casa, r.pareggiate_casa, r.perse_casa, r.fatti_casa, r.subiti_casa, r.giocate_fuori, r.vinte_fuori,
            r.pareggiate_fuori, r.perse_fuori, r.fatti_fuori, r.subiti_fuori, r.media_inglese);
    }
    printer_printf("%s\r\n", FOGLIO_FONDO);
}

void stampa_congedo()
{
    printer_puts("\n\rStampato con LIGAR V 4.3\n\r");
    printer_puts("\f");
}
