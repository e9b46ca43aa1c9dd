/*
 * Runs the results menu and, for its first command, the entry of a whole matchday. ins_risultati
 * refuses to start without teams or fixtures, then draws the menu, turns a click or a key into one
 * code and calls the matching command until ESC. giornata_completa picks a matchday, walks its
 * open matches and passes each through punteggio_confermato and registra_valore, which write to
 * the global results and records. Matchdays are counted from 1 on the screen and from 0 in the
 * tables.
 */
#include "results/risultati.h"

#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "results/schermo_risultati.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// The order must match tasti, since a click's index here picks the key there.
const Bottone bottoni[6] = {
    {210, 40, 400, 70, "1) Giornata Completa"}, {210, 80, 400, 110, "2) Anticipi"},
    {210, 120, 400, 150, "3) Recuperi"},        {210, 160, 400, 190, "4) Mod.Risultati"},
    {210, 200, 400, 230, "ESC) Per terminare"}, {500, 120, 600, 150, "5) Penalit\x85"},
};
// What a click on each of them stands for.
const int tasti[6] = {'1', '2', '3', '4', TASTO_ESC, '5'};

void disegna_menu()
{
    Clear_Video(SFONDO_RISULTATI);
    Zoom_Cornice(155, 20, 455, 250, BLUE);
    for (const Bottone& b : bottoni)
        Button(b);
}

// A click on a button, seen pressed, or a key, whichever comes first.
int scelta_menu()
{
    int i = Attendi_Clic(bottoni, 6);
    if (i >= 0) {
        Mouse_Off();
        Button_Out(bottoni[i]);
    }
    // A negative index means that no button was clicked, so the key is read instead. Either way
    // the menu's switch gets the same codes.
    int scelta = i >= 0 ? tasti[i] : Leggi_Tasto();
    Mouse_Off();
    return scelta;
}

void messaggio_giornata(const char* testo) { messaggio_risultati(320, testo); }

// Every open match of matchday g (1-based), row by row; the matchday cannot
// be left until each of them holds a confirmed score or marker.
void giornata_completa(int nsquadre, int ngiornate, int punti_vittoria)
{
    int r = giornate_totali(nsquadre);
    int giocate = giornate_giocate(r);
    if (giocate == r) {
        messaggio_giornata(" Campionato finito !! ");
        return;
    }
    Pannello(30, 290, 260, 315, 0);
    // Proposes the matchday after those played: with 5 played, it offers 6.
    int g = Input_Num("Quale giornata ? :", giocate + 1, 1, r, BLUE, 190, 300, 0);
    if (g - 1 > ngiornate) {
        messaggio_giornata(" Inserire prima la giornata !! ");
        return;
    }
    // The first match stands for the whole matchday, the same test that giornate_giocate makes.
    // When it is filled, matches still open further down are not asked for here but through the
    // early matches command.
    if (!risultato_vuoto(risultati[g - 1][0])) {
        messaggio_giornata(" Risultati gi\x85 inseriti !! ");
        return;
    }
    Cornice(90, 190, 540, 450);
    char titolo[24];
    std::snprintf(titolo, sizeof titolo, "%d\xF8 Giornata", g);
    Scrivo_in_XY(240, 210, SANS_SERIF_FONT, 2, 1, MAGENTA, titolo);
    if (!giornata_definita(g - 1))
        return;

    for (int m = 0; m < incontri_per_giornata(nsquadre); m++) {
        char* entry = risultati[g - 1][m];
        if (!risultato_vuoto(entry))
            continue;  // an early match or a marker: already in
        // Rows are 15 pixels apart: the third match (m = 2) is at 275.
        int y = 245 + 15 * m;
        char nome[LUNG_NOME + 2];
        for (int lato = 0; lato < 2; lato++) {
            const char* squadra = matrice[g - 1][m][lato];
            // The precision limits how much of the name is read and leaves room for the blank and
            // the terminator. LUNG_NOME - 1 characters plus those two make LUNG_NOME + 1, within
            // the buffer.
            std::snprintf(nome, sizeof nome, "%.*s ", LUNG_NOME - 1, squadra);
            int colore = squadra_evidenziata(squadra) ? BLUE : GREEN;
            scrivi_semplice(lato ? 295 : 120, y, colore, nome);
        }
        // A name not found gives -1; the score is then still written in the entry, but the records
        // do not change.
        int casa = trova_squadra(matrice[g - 1][m][0], nsquadre);
        int ospite = trova_squadra(matrice[g - 1][m][1], nsquadre);
        // The rectangles tied to y keep a refused try within its own row. The question sits at a
        // fixed place shared by the rows, so dopo_risposta wipes it after either answer.
        const CampoPunteggio campo = {.colore = BLUE,
                                      .sfondo = LIGHTGRAY,
                                      .y = y,
                                      .x_casa = 470,
                                      .x_trattino = 490,
                                      .y_trattino = y,
                                      .x_ospite = 510,
                                      .sotto_marca = {460, y - 7, 490, y + 10},
                                      .marca_x = 470,
                                      .nv = MARCA_NV,
                                      .conferma_x = 260,
                                      .conferma_y = 430,
                                      .colore_conferma = BROWN,
                                      .dopo_risposta = {240, 420, 360, 440},
                                      .dopo_no = {460, y - 7, 530, y + 11}};
        int h, a;
        int codice = punteggio_confermato(campo, &h, &a);
        // Stored as soon as it is confirmed, before the next match is asked.
        registra_valore(entry, casa, ospite, codice, h, a, punti_vittoria);
    }
}

}  // namespace

int ins_risultati(int nsquadre, int ngiornate, int punti_vittoria)
{
    if (nsquadre == 0)
        return Rifiuto_In_Cornice(PRINCIPALE_RISULTATI, "Nessun dato in memoria !!!");
    // An empty first team name in the first fixture means that no matchday has been entered.
    if (matrice[0][0][0][0] == '\0')
        return Rifiuto_In_Cornice(PRINCIPALE_RISULTATI, "Nessuna giornata inserita !!");
    for (;;) {
        // Redrawn on every round, because the commands draw over the same screen.
        disegna_menu();
        switch (scelta_menu()) {
        case TASTO_ESC: return 1;
        case '1': giornata_completa(nsquadre, ngiornate, punti_vittoria); break;
        case '2': ris_singolo(nsquadre, punti_vittoria, 1, ngiornate); break;
        case '3': ris_singolo(nsquadre, punti_vittoria, 0, ngiornate); break;
        case '4': modifica_ris(nsquadre, punti_vittoria, ngiornate); break;
        case '5': penalita(nsquadre); break;
        default: break;
        }
    }
}
