/*
 * Enters results one match at a time within a chosen matchday, either early ones (flag not 0) or
 * make-up ones (flag 0). ris_singolo looks for the first match that candidato accepts, then offers
 * the matches in turn with mostra_incontro; a yes leads to risultato_incontro, which stores the
 * confirmed value. The entry itself decides what is offered next, since candidato tests it again
 * after each change.
 */
#include <cstdio>

#include "platform/graphics.h"
#include "results/risultati.h"
#include "results/schermo_risultati.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// Early matches are the open ones; make-up matches the void and the postponed.
bool candidato(const char* entry, int flag)
{
    if (flag)
        return risultato_vuoto(entry);
    return entry[0] == 'N' || entry[0] == 'P';
}

void mostra_incontro(int g, int m)
{
    char nome[LUNG_NOME + 2];
    // Each area is cleared just before its name is written. Clearing the away side from 150 also
    // cuts off a home name that runs past its column.
    pulisci_risultati(20, 318, 150, 338);
    std::snprintf(nome, sizeof nome, "%.*s ", LUNG_NOME - 1, matrice[g][m][0]);
    Scrivo_in_XY(21, 325, DEFAULT_FONT, 1, 1, BLACK, nome);
    pulisci_risultati(150, 318, 300, 338);
    std::snprintf(nome, sizeof nome, "%.*s ", LUNG_NOME - 1, matrice[g][m][1]);
    Scrivo_in_XY(151, 325, DEFAULT_FONT, 1, 1, BLACK, nome);
}

// The result of the chosen match, asked again until it is confirmed.
void risultato_incontro(char* entry, int casa, int ospite, int punti_vittoria)
{
    // No dopo_risposta is set, so the question stays after a yes; after a no, dopo_no reaches x
    // 450 and wipes both the score and the question at 360.
    const CampoPunteggio campo = {.colore = WHITE,
                                  .sfondo = SFONDO_RISULTATI,
                                  .invito = "Inserisci il risultato",
                                  .invito_x = 180,
                                  .invito_y = 290,
                                  .y = 325,
                                  .x_casa = 300,
                                  .x_trattino = 321,
                                  .y_trattino = 325,
                                  .x_ospite = 341,
                                  .sotto_marca = {280, 315, 350, 335},
                                  .marca_x = 283,
                                  .nv = " N.V.",
                                  .conferma_x = 360,
                                  .conferma_y = 325,
                                  .colore_conferma = WHITE,
                                  .dopo_no = {280, 315, 450, 335}};
    int h, a;
    int codice = punteggio_confermato(campo, &h, &a);
    registra_valore(entry, casa, ospite, codice, h, a, punti_vittoria);
}

}  // namespace

void ris_singolo(int nsquadre, int punti_vittoria, int flag, int ngiornate)
{
    int r = giornate_totali(nsquadre);
    int incontri = incontri_per_giornata(nsquadre);
    Pannello(30, 290, 260, 315, 0);
    int g = Input_Num("Quale giornata ? :", 0, 1, r, BLUE, 190, 300, 0);
    if (g - 1 > ngiornate) {
        messaggio_risultati(320, " Inserire prima la giornata !! ");
        return;
    }
    int m = 0;
    // Finds the first match on offer, so that a matchday with none gets a message instead of the
    // prompt.
    while (m < incontri && !candidato(risultati[g - 1][m], flag))
        m++;
    if (m == incontri) {
        if (flag)
            Scrivo_in_XY(220, 370, TRIPLEX_FONT, 1, 1, YELLOW, "Risultati gi\x85 inseriti !!");
        else
            Scrivo_in_XY(170, 370, TRIPLEX_FONT, 1, 1, YELLOW, "Nessun recupero in questa giornata !!");
        Leggi_Tasto();
        // Puts the default font back after the large one used for the message.
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        return;
    }

    const char* invito = "Per scegliere l'incontro premere s altrimenti n";
    scrivi_semplice(180, 270, WHITE, invito);
    for (; m < incontri; m++) {
        char* entry = risultati[g - 1][m];
        if (!candidato(entry, flag))
            continue;
        // Wipes the panel and the previous match from y 280 down; the prompt at 270 lies above and
        // stays.
        pulisci_risultati(20, 280, 450, 430);
        mostra_incontro(g - 1, m);
        int casa = trova_squadra(matrice[g - 1][m][0], nsquadre);
        int ospite = trova_squadra(matrice[g - 1][m][1], nsquadre);
        // Any answer but yes leaves the entry as it is and moves to the next match.
        if (!input())
            continue;
        risultato_incontro(entry, casa, ospite, punti_vittoria);
        // A make-up match that is still void or postponed is offered again at
        // once, unless it closes the matchday.
        if (!flag && m == incontri - 1)
            return;
        // Cancels the loop's m++, so the same entry is tested again: after index 2, m drops to 1
        // and returns to 2. A make-up match that now has a score fails candidato and the loop goes
        // on.
        m--;
        scrivi_semplice(180, 270, WHITE, invito);
    }
}
