/*
 * Runs the main loop: it waits for a click on a main button or for a key, turns either into the
 * same command number and carries it out. The championship's counters live here, passed by value
 * to code that reads them and by address to code that may change them. Several commands return
 * non-zero when the main screen must be drawn again, while others put back their own button.
 * menu_in_attesa, shared with the forced exit, is down while a command runs.
 */
#include "app/menu.h"

#include <cstdint>

#include "app/campionato.h"
#include "app/help.h"
#include "app/recupero.h"
#include "app/schermi.h"
#include "calendar/calendario.h"
#include "calendar/giornate.h"
#include "output/stampa.h"
#include "output/visualizza.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "results/risultati.h"
#include "standings/classifica.h"
#include "standings/storia.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// The championship counters belong to the main loop alone.
int16_t nsquadre = 0;
int16_t ngiornate = 0;
int16_t punti_vittoria = 0;

// Each choice is the key it stands for: 1 for the first, 2 for the second.
// A waiting key decides, even over a click of the same moment.
int scelta_col_mouse(const Bottone (&s)[2])
{
    int i = Attendi_Clic(s, 2);
    // A negative i, no button clicked, becomes 0, which is neither '1' nor '2', so the callers
    // take their last branch and clean up. Otherwise 0 gives '1' and 1 gives '2', the same values
    // as the keys.
    int scelta = i < 0 ? 0 : '1' + i;
    if (kbhit())
        scelta = Leggi_Tasto();
    Mouse_Off();
    return scelta;
}

const Bottone scelte_files[2] = {{460, 140, 580, 160, "1) Carica"}, {460, 170, 580, 200, "2) Salva"}};
const Bottone scelte_gestione[2] = {{420, 180, 580, 200, "1) Nuovo Calendario"}, {420, 210, 580, 230, "2) Calendario"}};

void mostra_scelte(const Bottone (&s)[2], int colore)
{
    for (const Bottone& c : s)
        Scrivo_in_XY(c.x, c.y, TRIPLEX_FONT, 1, 0, colore, c.etichetta);
}

// The offer to save before the championship in memory is replaced; false
// when the user wanted it saved and it could not be: then nothing replaces it.
bool chiedi_salvataggio(int x, int y)
{
    Scrivo_in_XY(x, y, DEFAULT_FONT, 1, 0, BLUE, "Vuoi salvare i dati [s/n] ?");
    // The order of the || matters: a no returns true without touching the disk, and a yes opens
    // the save dialogue, whose result then decides.
    return !input() || salva_su_domanda(nsquadre, ngiornate, file, punti_vittoria);
}

void files(bool col_mouse)
{
    Mouse_Off();
    Bottone_Principale_Premuto(PRINCIPALE_FILES);
    mostra_scelte(scelte_files, BLUE);
    int scelta = col_mouse ? scelta_col_mouse(scelte_files) : Leggi_Tasto();
    if (scelta == '1') {
        // With no teams in memory there is nothing to lose, so the question is skipped.
        if (nsquadre == 0 || chiedi_salvataggio(390, 200)) {
            if (load(&nsquadre, &ngiornate, file, &punti_vittoria))
                Preparo_Schermo();
        } else {
            Pulisci_Area_Lavoro();
        }
        ax = plat::MOUSE_SHOW;
    } else if (scelta == '2') {
        if (salva(nsquadre, ngiornate, file, punti_vittoria))
            Preparo_Schermo();
    } else {
        Pulisci_Area_Lavoro();
    }
    Bottone_Principale(PRINCIPALE_FILES);
}

void gestione(bool col_mouse)
{
    Mouse_Off();
    Bottone_Principale_Premuto(PRINCIPALE_GESTIONE);
    mostra_scelte(scelte_gestione, WHITE);
    int scelta = col_mouse ? scelta_col_mouse(scelte_gestione) : Leggi_Tasto();
    if (scelta == '1') {
        // This has to come before calendario, which gets the counters by address and can overwrite
        // them. On a refusal the work area and the button are restored here, because the full
        // redraw below is not reached.
        if (nsquadre != 0 && !chiedi_salvataggio(400, 350)) {
            Pulisci_Area_Lavoro();
            Bottone_Principale(PRINCIPALE_GESTIONE);
            ax = plat::MOUSE_SHOW;
            return;
        }
        calendario(&nsquadre, &ngiornate, &punti_vittoria);
        Preparo_Schermo();
        ax = plat::MOUSE_SHOW;
    } else if (scelta == '2') {
        if (old_cal(nsquadre, &ngiornate, file))
            Preparo_Schermo();
    } else {
        Pulisci_Area_Lavoro();
        Bottone_Principale(PRINCIPALE_GESTIONE);
    }
}

void esci(bool col_mouse)
{
    Mouse_Off();
    Bottone_Principale_Premuto(PRINCIPALE_ESCI);
    Scrivo_in_XY(420, 160, TRIPLEX_FONT, 1, 0, WHITE, " Vuoi uscire s/n ? ");
    bool esce = input();
    if (esce) {
        Scrivo_in_XY(380, 180, TRIPLEX_FONT, 1, 0, BLUE, " Vuoi salvare i dati s/n ? ");
        // A save that was wanted and failed keeps the program, and the
        // championship, here.
        esce = !input() || salva_su_domanda(nsquadre, ngiornate, file, punti_vittoria);
    }
    if (esce) {
        Targa();
        // The graphics are closed first because the program ends at the next call; the lines below
        // serve the user who stays.
        closegraph();
        program_exit(0);
    }
    Pulisci_Area_Lavoro();
    const Bottone& b = bottoni_principali[PRINCIPALE_ESCI];
    Button(b.x, b.y, b.x1, b.y1, col_mouse ? b.etichetta : "Esco al DOS");
}

// One command, from its button or its key; after a click the next poll
// only shows the cursor (ax = MOUSE_SHOW).
void esegui_comando(int c, bool col_mouse)
{
    // These three press and restore their own button, so they return before the shared steps
    // below, which would press it a second time.
    switch (c) {
    case PRINCIPALE_FILES: files(col_mouse); return;
    case PRINCIPALE_GESTIONE: gestione(col_mouse); return;
    case PRINCIPALE_ESCI: esci(col_mouse); return;
    default: break;
    }
    if (col_mouse || c != PRINCIPALE_HELP)
        Mouse_Off();
    Bottone_Principale_Premuto(c);
    bool ridisegna = false;
    switch (c) {
    case PRINCIPALE_HELP:
        Help();
        ridisegna = true;
        break;
    case PRINCIPALE_DATI: ridisegna = storia(nsquadre, ngiornate) != 0; break;
    case PRINCIPALE_VISUALIZZA: ridisegna = visualizza(nsquadre) != 0; break;
    case PRINCIPALE_RISULTATI: ridisegna = ins_risultati(nsquadre, ngiornate, punti_vittoria) != 0; break;
    case PRINCIPALE_OROLOGIO:
        Orologio();
        Bottone_Principale(PRINCIPALE_OROLOGIO);
        Leggi_Tasto();
        break;
    case PRINCIPALE_STAMPA: stampa(nsquadre, ngiornate, file); break;
    case PRINCIPALE_CLASSIFICA: ridisegna = classifica(nsquadre) != 0; break;
    default: break;
    }
    if (ridisegna)
        Preparo_Schermo();
    if (col_mouse)
        ax = plat::MOUSE_SHOW;
}

// The flag is down for the whole command, its questions included, so a window closed meanwhile
// goes through the saving path of uscita_forzata and not through its early return.
void esegui(int c, bool col_mouse)
{
    menu_in_attesa = false;
    esegui_comando(c, col_mouse);
    menu_in_attesa = true;
}

// Button numbers count from 0, so a key without a command gives -1, which the main loop answers
// with a sound.
int comando_del_tasto(int tasto)
{
    switch (tasto) {
    case 'H':
    case 'h': return PRINCIPALE_HELP;
    case 'F':
    case 'f': return PRINCIPALE_FILES;
    case 'D':
    case 'd': return PRINCIPALE_DATI;
    case 'G':
    case 'g': return PRINCIPALE_GESTIONE;
    case 'V':
    case 'v': return PRINCIPALE_VISUALIZZA;
    case 'R':
    case 'r': return PRINCIPALE_RISULTATI;
    case 'O':
    case 'o': return PRINCIPALE_OROLOGIO;
    case 'S':
    case 's': return PRINCIPALE_STAMPA;
    case 'C':
    case 'c': return PRINCIPALE_CLASSIFICA;
    case TASTO_ESC: return PRINCIPALE_ESCI;
    default: return -1;
    }
}

}  // namespace

void menu_principale()
{
    nsquadre = 0;
    ngiornate = 0;
    punti_vittoria = 0;
    // The addresses are registered after the reset and before the offers, so a forced exit during
    // an offer already finds valid counters. The flag goes up last, since no menu is waiting until
    // the loop starts.
    registra_contatori(&nsquadre, &ngiornate, &punti_vittoria);
    offri_recuperi(&nsquadre, &ngiornate, &punti_vittoria);
    menu_in_attesa = true;
    for (;;) {
        int b = Attendi_Clic(bottoni_principali, BOTTONI_PRINCIPALI);
        if (b >= 0) {
            esegui(b, true);
            continue;
        }
        int c = comando_del_tasto(Leggi_Tasto());
        if (c < 0)
            Input_Sound();
        else
            esegui(c, false);
    }
}
