#include "output/visualizza.h"

#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

enum Vista { COMPLETO, SINGOLA };
const Bottone viste[2] = {{25, 430, 200, 455, "Campionato Completo"}, {300, 430, 475, 455, "Giornata singola"}};

// The whole-calendar view's buttons, in the order of the actions they stand for.
enum Azione { AVANTI, INDIETRO, ESCI };
const Bottone azioni[3] = {{520, 150, 550, 175, "+"}, {580, 150, 610, 175, "-"}, {550, 200, 580, 225, "ESC"}};

int colore_nome(const char* nome, int colore) { return squadra_evidenziata(nome) ? BLUE : colore; }

void scrivi_nome(int x, int y, const char* nome, int colore)
{
    char testo[LUNG_NOME + 2];
    std::snprintf(testo, sizeof testo, "%.20s ", nome);
    Scrivo_in_XY(x, y, DEFAULT_FONT, 1, 0, colore_nome(nome, colore), testo);
}

// Round numero (from 1) in the panel the view has just framed. Rounds past
// the season are never defined, and past the table never read.
void mostra_giornata(int numero, int nsquadre, int colore)
{
    if (numero < 1 || numero > giornate_totali(nsquadre) || numero > MAX_GIORNATE || !giornata_definita(numero - 1))
        return;
    int g = numero - 1;
    int incontri = incontri_per_giornata(nsquadre);
    for (int m = 0; m < incontri; m++) {
        int y = 100 + 15 * m;
        scrivi_nome(120, y, matrice[g][m][0], colore);
        scrivi_nome(300, y, matrice[g][m][1], colore);
        if (risultati[g][m][0] != 'V') {
            char r[LUNG_RISULTATO];
            std::snprintf(r, sizeof r, "%.9s", risultati[g][m]);
            Scrivo_in_XY(470, y, DEFAULT_FONT, 1, 0, RED, r);
        }
    }
    int riposa = squadra_a_riposo(g, nsquadre);
    if (riposa >= 0) {
        char testo[LUNG_NOME + 10];
        std::snprintf(testo, sizeof testo, " RIPOSA %.20s", squadre[riposa]);
        Scrivo_in_XY(160, 280, DEFAULT_FONT, 1, 0, BLUE, testo);
    }
}

void titolo_giornata(int numero, int x, int y, int x1, int y1, int tx)
{
    char titolo[24];
    std::snprintf(titolo, sizeof titolo, "%d\xF8 Giornata", numero);
    Cornice(x, y, x1, y1);
    Scrivo_in_XY(tx, 60, SANS_SERIF_FONT, 2, 1, MAGENTA, titolo);
}

Azione attendi_azione()
{
    ax = plat::MOUSE_READ;
    for (;;) {
        int i = Attendi_Clic(azioni, 3, 100);
        if (i >= 0) {
            Mouse_Off();
            // A clicked button is seen pressed, and the hold of the click
            // is over before the next poll.
            Button_Out(azioni[i]);
            Button(azioni[i]);
            return static_cast<Azione>(i);
        }
        int k = Leggi_Tasto();
        if (k == '+') {
            Mouse_Off();
            Button(azioni[AVANTI]);
            return AVANTI;
        }
        if (k == '-') {
            Mouse_Off();
            return INDIETRO;
        }
        if (k == TASTO_ESC) {
            Mouse_Off();
            return ESCI;
        }
    }
}

void campionato_completo(int nsquadre)
{
    Mouse_Off();
    Button_Out(viste[COMPLETO]);
    for (const Bottone& b : azioni)
        Button(b);
    int t = giornate_totali(nsquadre);
    int numero = 1;
    for (;;) {
        if (numero < 1)
            numero = 1;
        // Past the season every round says it is over, up to the last round
        // the calendar can hold; a full 38-round season still gets its one
        // round past the end, which reads nothing of the table.
        int ultimo = t + 1 > MAX_GIORNATE ? t + 1 : MAX_GIORNATE;
        if (numero > ultimo)
            numero = ultimo;
        titolo_giornata(numero, 100, 40, 520, 300, 240);
        if (numero > t)
            Scrivo_in_XY(240, 160, SANS_SERIF_FONT, 2, 1, RED, "Giornate Finite !!");
        mostra_giornata(numero, nsquadre, BROWN);
        Azione a = attendi_azione();
        if (a == ESCI)
            return;
        numero += a == AVANTI ? 1 : -1;
    }
}

void giornata_singola(int nsquadre)
{
    int t = giornate_totali(nsquadre);
    char intervallo[16];
    std::snprintf(intervallo, sizeof intervallo, "1 - %d", t);
    Scrivo_in_XY(415, 400, DEFAULT_FONT, 0, 0, BLUE, intervallo);
    Mouse_Off();
    Button_Out(viste[SINGOLA]);
    int numero = Input_Num("Quale giornata ? :", 0, 1, t, BLUE, 350, 400, 0);
    titolo_giornata(numero, 110, 40, 510, 300, 260);
    mostra_giornata(numero, nsquadre, GREEN);
    Leggi_Tasto();
}

void schermo_squadre(int nsquadre)
{
    Clear_Video(MAGENTA);
    Griglia(BLUE);
    Zoom_Cornice(140, 40, 490, 420, GREEN);
    Scrivo_in_Y(10, TRIPLEX_FONT, 3, 1, DARKGRAY, "Squadre partecipanti");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (int k = 0; k < nsquadre && k < MAX_SQUADRE; k++) {
        char nome[LUNG_NOME];
        std::snprintf(nome, sizeof nome, "%.20s", squadre[k]);
        Scrivo(50 + 15 * k, nome);
    }
    for (const Bottone& b : viste)
        Button(b);
}

}  // namespace

int visualizza(int nsquadre)
{
    if (nsquadre == 0)
        return Rifiuto_In_Cornice(PRINCIPALE_VISUALIZZA, "Nessun dato in memoria !!!");
    schermo_squadre(nsquadre);
    ax = plat::MOUSE_READ;
    // There is no way out of this screen but through one of the views.
    for (;;) {
        int i = Attendi_Clic(viste, 2);
        int k = i == COMPLETO ? 'c' : i == SINGOLA ? 'g' : Leggi_Tasto();
        if (k == 'c' || k == 'L') {
            campionato_completo(nsquadre);
            break;
        }
        if (k == 'g' || k == 'G') {
            giornata_singola(nsquadre);
            break;
        }
    }
    Mouse_Off();
    return 1;
}

void vista_calendario_completo(int nsquadre)
{
    schermo_squadre(nsquadre);
    ax = plat::MOUSE_READ;
    campionato_completo(nsquadre);
    Mouse_Off();
}
