#include "app/menu.h"

#include <cstdint>

#include "app/help.h"
#include "app/recupero.h"
#include "app/schermi.h"
#include "calendar/calendario.h"
#include "calendar/giornate.h"
#include "files/campionato.h"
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

enum Comando { HELP, FILES, DATI, GESTIONE, VISUALIZZA, RISULTATI, OROLOGIO, STAMPA, CLASSIFICA, ESCI };

// The order in which a pass of the loop polls the buttons.
const Comando ordine_poll[10] = {ESCI, HELP, STAMPA, CLASSIFICA, FILES, DATI, GESTIONE, VISUALIZZA, OROLOGIO, RISULTATI};

const BottoneMenu& bottone(Comando c) { return bottoni_menu[c]; }

void premuto(Comando c)
{
    const BottoneMenu& b = bottone(c);
    Button_Out(b.x, b.y, b.x1, b.y1, b.etichetta);
}

void rialzato(Comando c)
{
    const BottoneMenu& b = bottone(c);
    Button(b.x, b.y, b.x1, b.y1, b.etichetta);
}

void rialzato(Comando c, const char* etichetta)
{
    const BottoneMenu& b = bottone(c);
    Button(b.x, b.y, b.x1, b.y1, etichetta);
}

bool dentro(int x, int y, int x1, int y1) { return cx >= x && cx <= x1 && dx >= y && dx <= y1; }

struct Scelta {
    const char* testo;
    int x, y, x1, y1;
};

// Waits for the mouse on one of two choices, unless a key comes first; a
// waiting key decides, even over a click of the same moment.
int scelta_col_mouse(const Scelta (&s)[2])
{
    Mouse_On();
    int scelta = 0;
    while (!scelta && !kbhit()) {
        Go_Mouse(&ax, &bx, &cx, &dx);
        ax = 3;
        if (bx & 1) {
            if (dentro(s[0].x, s[0].y, s[0].x1, s[0].y1))
                scelta = '1';
            else if (dentro(s[1].x, s[1].y, s[1].x1, s[1].y1))
                scelta = '2';
        }
    }
    if (kbhit())
        scelta = Leggi_Tasto();
    Mouse_Off();
    return scelta;
}

const Scelta scelte_files[2] = {{"1) Carica", 460, 140, 580, 160}, {"2) Salva", 460, 170, 580, 200}};
const Scelta scelte_gestione[2] = {{"1) Nuovo Calendario", 420, 180, 580, 200}, {"2) Calendario", 420, 210, 580, 230}};

void mostra_scelte(const Scelta (&s)[2], int colore)
{
    for (const Scelta& c : s)
        Scrivo_in_XY(c.x, c.y, TRIPLEX_FONT, 1, 0, colore, c.testo);
}

// The offer to save before the championship in memory is replaced; false
// when the user wanted it saved and it could not be: then nothing replaces it.
bool chiedi_salvataggio(int x, int y)
{
    Scrivo_in_XY(x, y, DEFAULT_FONT, 1, 0, BLUE, "Vuoi salvare i dati [s/n] ?");
    return !input() || salva_su_domanda(nsquadre, ngiornate, file, punti_vittoria);
}

void files(bool col_mouse)
{
    Mouse_Off();
    premuto(FILES);
    mostra_scelte(scelte_files, BLUE);
    int scelta = col_mouse ? scelta_col_mouse(scelte_files) : Leggi_Tasto();
    if (scelta == '1') {
        if (nsquadre == 0 || chiedi_salvataggio(390, 200)) {
            if (load(&nsquadre, &ngiornate, file, &punti_vittoria))
                Preparo_Schermo();
        } else {
            Pulisci_Area_Lavoro();
        }
        ax = 1;
    } else if (scelta == '2') {
        if (salva(nsquadre, ngiornate, file, punti_vittoria))
            Preparo_Schermo();
    } else {
        Pulisci_Area_Lavoro();
    }
    rialzato(FILES);
}

void gestione(bool col_mouse)
{
    Mouse_Off();
    premuto(GESTIONE);
    mostra_scelte(scelte_gestione, WHITE);
    int scelta = col_mouse ? scelta_col_mouse(scelte_gestione) : Leggi_Tasto();
    if (scelta == '1') {
        if (nsquadre != 0 && !chiedi_salvataggio(400, 350)) {
            Pulisci_Area_Lavoro();
            rialzato(GESTIONE);
            ax = 1;
            return;
        }
        calendario(&nsquadre, &ngiornate, &punti_vittoria);
        Preparo_Schermo();
        ax = 1;
    } else if (scelta == '2') {
        if (old_cal(nsquadre, &ngiornate, file))
            Preparo_Schermo();
    } else {
        Pulisci_Area_Lavoro();
        rialzato(GESTIONE);
    }
}

void esci(bool col_mouse)
{
    Mouse_Off();
    premuto(ESCI);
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
        closegraph();
        program_exit(0);
    }
    Pulisci_Area_Lavoro();
    rialzato(ESCI, col_mouse ? "ESC) Esco al DOS" : "Esco al DOS");
}

// One command, from its button or its key. The mouse hands over to the next
// poll with ax = 1, which shows the cursor and reads nothing.
void esegui_comando(Comando c, bool col_mouse)
{
    switch (c) {
    case FILES: files(col_mouse); return;
    case GESTIONE: gestione(col_mouse); return;
    case ESCI: esci(col_mouse); return;
    default: break;
    }
    if (col_mouse || c != HELP)
        Mouse_Off();
    premuto(c);
    bool ridisegna = false;
    switch (c) {
    case HELP:
        Help();
        ridisegna = true;
        break;
    case DATI: ridisegna = storia(nsquadre, ngiornate) != 0; break;
    case VISUALIZZA: ridisegna = visualizza(nsquadre) != 0; break;
    case RISULTATI: ridisegna = ins_risultati(nsquadre, ngiornate, punti_vittoria) != 0; break;
    case OROLOGIO:
        Orologio();
        rialzato(OROLOGIO);
        Leggi_Tasto();
        break;
    case STAMPA: stampa(nsquadre, ngiornate, file); break;
    case CLASSIFICA: ridisegna = classifica(nsquadre) != 0; break;
    default: break;
    }
    if (ridisegna)
        Preparo_Schermo();
    if (col_mouse)
        ax = 1;
}

void esegui(Comando c, bool col_mouse)
{
    menu_in_attesa = false;
    esegui_comando(c, col_mouse);
    menu_in_attesa = true;
}

int comando_del_tasto(int tasto)
{
    switch (tasto) {
    case 'H': case 'h': return HELP;
    case 'F': case 'f': return FILES;
    case 'D': case 'd': return DATI;
    case 'G': case 'g': return GESTIONE;
    case 'V': case 'v': return VISUALIZZA;
    case 'R': case 'r': return RISULTATI;
    case 'O': case 'o': return OROLOGIO;
    case 'S': case 's': return STAMPA;
    case 'C': case 'c': return CLASSIFICA;
    case TASTO_ESC: return ESCI;
    default: return -1;
    }
}

}  // namespace

void menu_principale()
{
    nsquadre = 0;
    ngiornate = 0;
    punti_vittoria = 0;
    registra_contatori(&nsquadre, &ngiornate, &punti_vittoria);
    menu_in_attesa = true;
    for (;;) {
        while (!kbhit()) {
            Mouse_On();
            for (Comando c : ordine_poll) {
                // After a command the registers hold whatever it read last
                // (the team picker's click, say): only a reading taken by
                // this poll may press a button.
                bool lettura = ax == 3;
                Go_Mouse(&ax, &bx, &cx, &dx);
                ax = 3;
                const BottoneMenu& b = bottone(c);
                if (lettura && (bx & 1) && dentro(b.x, b.y, b.x1, b.y1))
                    esegui(c, true);
            }
        }
        int c = comando_del_tasto(Leggi_Tasto());
        if (c < 0)
            Input_Sound();
        else
            esegui(static_cast<Comando>(c), false);
    }
}
