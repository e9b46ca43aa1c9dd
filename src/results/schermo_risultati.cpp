/*
 * Holds the drawing helpers and the score dialogue shared by the results screens.
 * punteggio_confermato repeats the reading, the marker display and the question until the answer
 * is yes, taking places and colours from the caller's CampoPunteggio. It stores nothing: the
 * caller passes its code and goals to registra_valore, which updates the entry and, for a score,
 * the records.
 */
#include "results/schermo_risultati.h"

#include <cstring>

#include "platform/graphics.h"
#include "rules/conteggio.h"
#include "ui/toolkit.h"

namespace {

// Home goals, the dash, away goals. 0 with both numbers, or the marker code
// of the score field as soon as a marker key is pressed.
int leggi_punteggio(const CampoPunteggio& c, int* casa, int* ospite)
{
    int esito = Qscanf(c.y, c.x_casa, casa, c.colore);
    // Codes from CODICE_NV up are markers. One given in the home field returns at once, so the
    // dash and the away goals are skipped.
    if (esito >= CODICE_NV)
        return esito;
    scrivi_semplice(c.x_trattino, c.y_trattino, RED, "-");
    esito = Qscanf(c.y, c.x_ospite, ospite, c.colore);
    return esito >= CODICE_NV ? esito : 0;
}

const char* marca_del_codice(int codice)
{
    switch (codice) {
    case CODICE_NV: return MARCA_NV;
    case CODICE_ANT: return MARCA_ANT;
    default: return MARCA_POS;
    }
}

void riempi(const int (&r)[4], int colore) { Riempi(r[0], r[1], r[2], r[3], colore); }

}  // namespace

void messaggio_risultati(int y, const char* testo)
{
    Zoom_Cornice(180, y, 450, y + 50, MAGENTA);
    Scrivo(15, testo);
    Leggi_Tasto();
}

void scrivi_semplice(int x, int y, int colore, const char* testo)
{
    Scrivo_in_XY(x, y, DEFAULT_FONT, 1, 0, colore, testo);
}

void pulisci_risultati(int x, int y, int x1, int y1) { Riempi(x, y, x1, y1, SFONDO_RISULTATI); }

int punteggio_confermato(const CampoPunteggio& c, int* casa, int* ospite)
{
    for (;;) {
        if (c.invito)
            scrivi_semplice(c.invito_x, c.invito_y, c.colore, c.invito);
        *casa = *ospite = 0;
        int codice = leggi_punteggio(c, casa, ospite);
        if (codice) {
            // The marker takes the place of what was typed. The void one is shown as the screen
            // words it, while the entry later gets MARCA_NV.
            riempi(c.sotto_marca, c.sfondo);
            scrivi_semplice(c.marca_x, c.y, c.colore, codice == CODICE_NV ? c.nv : marca_del_codice(codice));
        }
        scrivi_semplice(c.conferma_x, c.conferma_y, c.colore_conferma, "Confermi s/n");
        int si = input();
        // A right edge of 0 marks the rectangle as unused.
        if (c.dopo_risposta[2] != 0)
            riempi(c.dopo_risposta, c.sfondo);
        if (si)
            return codice;
        riempi(c.dopo_no, c.sfondo);
    }
}

// Does not take out an old score: when the entry already holds one, the caller must reverse it
// first, as modifica_ris does, or both would count.
void registra_valore(char* entry, int casa, int ospite, int codice, int gol_casa, int gol_ospite, int punti_vittoria)
{
    if (codice) {
        std::strcpy(entry, marca_del_codice(codice));
        return;
    }
    conta_risultato(casa, ospite, gol_casa, gol_ospite, punti_vittoria);
    scrivi_risultato(entry, gol_casa, gol_ospite);
}
