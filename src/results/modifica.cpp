#include <cstdio>

#include "platform/graphics.h"
#include "results/risultati.h"
#include "results/schermo_risultati.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

void ombreggiato(int x, int y, int colore, const char* testo) { Scrivo_in_XY(x, y, DEFAULT_FONT, 1, 1, colore, testo); }

// The match to change, asked until the user confirms it: its entry, with
// *pg and *pm from 1; nullptr when it cannot be changed, and the user was told.
char* incontro_confermato(int nsquadre, int ngiornate, int* pg, int* pm)
{
    int r = giornate_totali(nsquadre);
    int g = 0, m = 0;
    char* entry = nullptr;
    for (;;) {
        Pannello(30, 290, 260, 350, 0);
        g = Input_Num("Quale giornata ? :", g, 1, r, BLUE, 190, 300, 0);
        m = Input_Num("Quale incontro ? :", m, 1, incontri_per_giornata(nsquadre), BLUE, 190, 320, 0);
        if (g - 1 > ngiornate) {
            messaggio_risultati(370, " Inserire prima la giornata !! ");
            return nullptr;
        }
        entry = risultati[g - 1][m - 1];
        if (risultato_vuoto(entry)) {
            messaggio_risultati(370, " Nessun risultato inserito !! ");
            return nullptr;
        }
        char testo[LUNG_NOME];
        for (int lato = 0; lato < 2; lato++) {
            std::snprintf(testo, sizeof testo, "%.*s", LUNG_NOME - 1, matrice[g - 1][m - 1][lato]);
            ombreggiato(lato ? 151 : 21, 370, BLACK, testo);
        }
        std::snprintf(testo, sizeof testo, "%.*s", LUNG_RISULTATO - 1, entry);
        ombreggiato(310, 370, WHITE, testo);
        ombreggiato(350, 370, YELLOW, "Confermi s/n ?");
        int c = Leggi_Tasto();
        if (c == 's' || c == 'S')
            break;
        if (c == 'n' || c == 'N')
            pulisci_risultati(20, 360, 500, 385);
    }
    *pg = g;
    *pm = m;
    return entry;
}

}  // namespace

void modifica_ris(int nsquadre, int punti_vittoria, int ngiornate)
{
    int g, m;
    char* entry = incontro_confermato(nsquadre, ngiornate, &g, &m);
    if (!entry)
        return;
    int casa = trova_squadra(matrice[g - 1][m - 1][0], nsquadre);
    int ospite = trova_squadra(matrice[g - 1][m - 1][1], nsquadre);
    ombreggiato(21, 385, WHITE, "Nuovo Risultato ");
    const CampoPunteggio campo = {.colore = WHITE,
                                  .sfondo = SFONDO_RISULTATI,
                                  .y = 385,
                                  .x_casa = 170,
                                  .x_trattino = 192,
                                  .y_trattino = 386,
                                  .x_ospite = 212,
                                  .sotto_marca = {170, 380, 190, 400},
                                  .marca_x = 170,
                                  .nv = " N.V.",
                                  .conferma_x = 230,
                                  .conferma_y = 385,
                                  .colore_conferma = WHITE,
                                  .dopo_no = {170, 380, 450, 400}};
    int h, a;
    int codice = punteggio_confermato(campo, &h, &a);
    // The old score leaves the records only with the new value going in, so
    // that records and entries agree at every moment the program waits (a
    // championship saved when it is made to end).
    if (risultato_punteggio(entry)) {
        int vh, va;
        leggi_risultato(entry, &vh, &va);
        storna_risultato(casa, ospite, vh, va, punti_vittoria);
    }
    registra_valore(entry, casa, ospite, codice, h, a, punti_vittoria);
}
