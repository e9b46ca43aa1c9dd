#include "calendar/giornate.h"

#include <cstdio>
#include <cstring>

#include "calendar/elenco.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// Where the last pick was clicked: every pick starts with the pointer there,
// so a round is entered without hunting for the list again.
int ultimo_x = 50, ultimo_y = 200;

constexpr int NESSUNA_SCELTA = 30;  // no team has this number
constexpr int RIGHE_PICKER = 20;

// The picker of the round entry: team rows from y 153, 13 pixels apart.
constexpr int PRIMA_RIGA = 153;
constexpr int INTERLINEA = 13;

// The round frame and what goes in it.
constexpr int GIORNATA_X = 250, GIORNATA_Y = 180, GIORNATA_X1 = 620, GIORNATA_Y1 = 430;
constexpr int RIGA_INCONTRO = 230, PASSO_INCONTRO = 15;
constexpr int X_NUMERO = 260, X_CASA = 282, X_OSPITE = 456;
// The correction bar beside the prompt bar.
constexpr int CORREZIONE_X = 310, CORREZIONE_Y = 440, CORREZIONE_X1 = 635, CORREZIONE_Y1 = 470;

int colore_cornice(VarianteGiornate v) { return v == GIORNATE_NUOVO_CAMPIONATO ? GREEN : RED; }

int colore_nome(int e) { return record[e].evidenza ? YELLOW : BLUE; }

// The "*" follows the list as it was drawn: a new championship with a
// highlighted team still shows the list of the name entry, three pixels higher.
int y_segno(VarianteGiornate v, int e)
{
    if (v == GIORNATE_CONTINUAZIONE)
        return 141 + INTERLINEA * e;
    return (record[0].evidenza ? 140 : 143) + INTERLINEA * e;
}

int y_incontro(int m) { return RIGA_INCONTRO + PASSO_INCONTRO * m; }

void apri_giornata(VarianteGiornate v, int g)
{
    Zoom_Cornice(GIORNATA_X, GIORNATA_Y, GIORNATA_X1, GIORNATA_Y1, colore_cornice(v));
    char titolo[32];
    std::snprintf(titolo, sizeof titolo, " %d\xF8 Giornata ", g + 1);
    Scrivo_in_XY(375, 190, TRIPLEX_FONT, 1, 1, BLUE, titolo);
}

void numero_incontro(int m)
{
    char numero[16];
    std::snprintf(numero, sizeof numero, "%d\xF8", m + 1);
    Scrivo_in_XY(X_NUMERO, y_incontro(m), DEFAULT_FONT, 1, 0, WHITE, numero);
}

void nome_incontro(int m, int lato, const char* nome, int colore)
{
    Scrivo_in_XY(lato == 0 ? X_CASA : X_OSPITE, y_incontro(m), DEFAULT_FONT, 1, 0, colore, nome);
}

bool gia_scelta(int e, const int* scelte, int n_scelte)
{
    for (int i = 0; i < n_scelte; i++)
        if (scelte[i] == e)
            return true;
    return false;
}

// The round being picked now, -1 between rounds; and the last round the
// user confirmed in this entry, -1 before the first.
int giornata_aperta = -1;
int ultima_confermata = -1;

// One pick: a team of the list or TASTO_ESC. A team already playing in the
// round is refused with the bell, a row without a team silently; corrections
// pass no list and take any team. A team without a name cannot open a round
// (home in its first match): the round would not count as entered, and the
// rounds after it would move up one when the championship is saved.
int scegli(int n, const int* scelte, int n_scelte, bool apre_giornata)
{
    for (;;) {
        delay(300);
        int e = selezione(PRIMA_RIGA, INTERLINEA);
        bool senza_nome = apre_giornata && e >= 0 && e < n && squadre[e][0] == '\0';
        if ((scelte && gia_scelta(e, scelte, n_scelte)) || senza_nome) {
            console_putc('\a');
            continue;
        }
        if (e < 0 || (e >= n && e < RIGHE_PICKER))
            continue;
        return e;
    }
}

// The round (from 0) of this leg, before round g, in which the two teams
// already met, either at home; -1 when they have not. In a leg every pair
// meets once, and the mirrored second leg would repeat a pair met twice.
int gia_incontrate(int g, int h, int m_max, const char* a, const char* b)
{
    for (int k = g < h ? 0 : h; k < g; k++)
        for (int m = 0; m < m_max; m++) {
            const char* casa = matrice[k][m][0];
            const char* ospite = matrice[k][m][1];
            if ((std::strncmp(casa, a, LUNG_NOME) == 0 && std::strncmp(ospite, b, LUNG_NOME) == 0) ||
                (std::strncmp(casa, b, LUNG_NOME) == 0 && std::strncmp(ospite, a, LUNG_NOME) == 0))
                return k;
        }
    return -1;
}

void incontro_rifiutato(int k)
{
    char testo[48];
    std::snprintf(testo, sizeof testo, "Incontro gi\x85 nella %d\xF8 giornata !!", k + 1);
    domanda(testo, RED);
    Input_Sound();
}

// "ESC" in a new championship throws away every team and round typed: one
// stray click must not do it.
bool abbandono_confermato()
{
    Mouse_Off();
    domanda("Abbandoni il campionato ? [s/n]", BLACK);
    bool si = input();
    barra_domande();
    return si;
}

void barra_correzione() { Pannello(CORREZIONE_X, CORREZIONE_Y, CORREZIONE_X1, CORREZIONE_Y1, 0); }

void correzioni(VarianteGiornate v, int n, int g)
{
    int m_max = incontri_per_giornata(n);
    for (;;) {
        barra_domande();
        int k = Input_Num("Quale vuoi modificare", m_max, 0, m_max, GREEN, 230, 455, 0);
        if (k == 0)
            return;
        int m = k - 1;
        barra_correzione();
        char casa[LUNG_NOME];
        std::memcpy(casa, matrice[g][m][0], LUNG_NOME);
        int e = scegli(n, nullptr, 0, m == 0);
        if (e != TASTO_ESC) {
            Scrivo_in_XY(314, 455, DEFAULT_FONT, 1, 0, colore_nome(e), squadre[e]);
            std::memcpy(matrice[g][m][0], squadre[e], LUNG_NOME);
            e = scegli(n, nullptr, 0, false);
            if (e != TASTO_ESC) {
                Scrivo_in_XY(477, 455, DEFAULT_FONT, 1, 0, colore_nome(e), squadre[e]);
                std::memcpy(matrice[g][m][1], squadre[e], LUNG_NOME);
            }
        }
        // The away team is only ever replaced by a real pick, so putting the
        // home team back is enough to leave the match as it was.
        if (e == TASTO_ESC)
            std::memcpy(matrice[g][m][0], casa, LUNG_NOME);
        Mouse_Off();
        apri_giornata(v, g);
        for (int i = 0; i < m_max; i++) {
            numero_incontro(i);
            nome_incontro(i, 0, matrice[g][i][0], BLUE);
            nome_incontro(i, 1, matrice[g][i][1], BLUE);
        }
        domanda("Ancora modifiche ? [s/n]", BLUE);
        if (!input()) {
            barra_domande();
            barra_correzione();
            return;
        }
    }
}

void fine_inserimento()
{
    giornata_aperta = -1;
    ultima_confermata = -1;
    Cursor_Mouse(1);
    Mouse_Off();
}

}  // namespace

void azzera_selezione()
{
    ultimo_x = 50;
    ultimo_y = 200;
    giornata_aperta = -1;
    ultima_confermata = -1;
}

int selezione(int y_prima_riga, int interlinea)
{
    Cursor_Mouse(0);
    Mouse_On();
    Go_Mouse(&ax, &bx, &cx, &dx);
    ax = plat::MOUSE_MOVE;
    cx = static_cast<int16_t>(ultimo_x);
    dx = static_cast<int16_t>(ultimo_y);
    // This call only puts the pointer back where the last pick was; a
    // button still down from before picks that place at once.
    Go_Mouse(&ax, &bx, &cx, &dx);
    ax = plat::MOUSE_READ;
    // Of the keyboard the picker takes Esc alone, as its "ESC" button: any
    // other key is dropped, so that none is left to answer a later question.
    while (!(bx & 1)) {
        if (kbhit()) {
            if (Leggi_Tasto() == TASTO_ESC)
                return TASTO_ESC;
            continue;
        }
        Go_Mouse(&ax, &bx, &cx, &dx);
        ax = plat::MOUSE_READ;
    }
    Clr_Key();
    ultimo_x = cx;
    ultimo_y = dx;
    if (cx >= ESC_X && cx <= ESC_X1 && dx >= ESC_Y && dx <= ESC_Y1)
        return TASTO_ESC;
    int d = dx - y_prima_riga;
    int riga = d / interlinea + (d % interlinea > 5 ? 1 : 0);
    return riga >= RIGHE_PICKER ? TASTO_ESC : riga;
}

bool inserisci_giornate(VarianteGiornate v, int n, int prima, int16_t* ngiornate)
{
    int r = giornate_totali(n);
    int h = r / 2;
    int m_max = incontri_per_giornata(n);
    // A new calendar has no round yet; every way out of the entry says how
    // far it got, and until then this is what a save in between would keep.
    if (v == GIORNATE_NUOVO_CAMPIONATO)
        *ngiornate = 0;
    for (int g = prima; g < r; g++) {
        if (g == h) {
            Zoom_Cornice(GIORNATA_X, GIORNATA_Y, GIORNATA_X1, GIORNATA_Y1, colore_cornice(v));
            Scrivo_in_XY(287, 300, DEFAULT_FONT, 1, 0, BLUE, "Vuoi la compilazione automatica ? [s/n]");
            if (input()) {
                compila_ritorno(n);
                *ngiornate = static_cast<int16_t>(r);
                fine_inserimento();
                return true;
            }
        }
        if (g != prima) {
            disegna_elenco(v == GIORNATE_NUOVO_CAMPIONATO ? ELENCO_Y1 : ELENCO_Y1_CONTINUA, n);
            bottone_esc();
        }
        int scelte[RIGHE_SQUADRE + 1];
        for (int& s : scelte)
            s = NESSUNA_SCELTA;
        int n_scelte = 0;
        bool avviso = false;
        apri_giornata(v, g);
        giornata_aperta = g;
        for (int m = 0; m < m_max; m++) {
            for (int lato = 0; lato < 2; lato++) {
                int e = scegli(n, scelte, n_scelte, m == 0 && lato == 0);
                if (e == TASTO_ESC && v == GIORNATE_NUOVO_CAMPIONATO && !abbandono_confermato()) {
                    lato--;
                    continue;
                }
                if (lato == 1 && e != TASTO_ESC) {
                    // The away team is picked again; the warning stays until it is.
                    int k = gia_incontrate(g, h, m_max, matrice[g][m][0], squadre[e]);
                    if (k >= 0) {
                        incontro_rifiutato(k);
                        avviso = true;
                        lato--;
                        continue;
                    }
                    if (avviso)
                        barra_domande();
                    avviso = false;
                }
                scelte[n_scelte++] = e;
                if (e == TASTO_ESC) {
                    if (v == GIORNATE_NUOVO_CAMPIONATO)
                        *ngiornate = static_cast<int16_t>(g);
                    else
                        matrice[g][0][0][0] = '\0';
                    fine_inserimento();
                    return false;
                }
                Scrivo_in_XY(28, y_segno(v, e), TRIPLEX_FONT, 1, 1, BLUE, "*");
                if (lato == 0)
                    numero_incontro(m);
                nome_incontro(m, lato, squadre[e], colore_nome(e));
                std::memcpy(matrice[g][m][lato], squadre[e], LUNG_NOME);
            }
        }
        Mouse_Off();
        domanda("Confermi gli incontri ? [s/n]", RED);
        if (!input())
            correzioni(v, n, g);
        // Confirmed: the round stays entered, whatever ends the entry later.
        giornata_aperta = -1;
        ultima_confermata = g;
        if (v == GIORNATE_NUOVO_CAMPIONATO || g > *ngiornate)
            *ngiornate = static_cast<int16_t>(g);
        domanda("Vuoi continuare ? [s/n]", BLUE);
        if (!input()) {
            *ngiornate = static_cast<int16_t>(g);
            fine_inserimento();
            return true;
        }
        barra_domande();
    }
    *ngiornate = static_cast<int16_t>(r);
    fine_inserimento();
    return true;
}

void chiudi_giornata_aperta()
{
    if (giornata_aperta >= 0)
        matrice[giornata_aperta][0][0][0] = '\0';
    giornata_aperta = -1;
}

int old_cal(int nsquadre, int16_t* ngiornate, const char* nome_file)
{
    int r = giornate_totali(nsquadre);
    if (nsquadre == 0 || *ngiornate == r) {
        Scrivo_in_XY(410, 250, DEFAULT_FONT, 1, 1, GREEN,
                     nsquadre == 0 ? "Nessun dato in memoria !!!" : "Calendario gi\x85 definito !!!");
        Leggi_Tasto();
        Pulisci_Area_Lavoro();
        Bottone_Principale(PRINCIPALE_GESTIONE);
        return 0;
    }
    Clear_Video(GREEN);
    Cornice(190, 15, 460, 60);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    char titolo[64];
    std::snprintf(titolo, sizeof titolo, "Campionato file %.29s", nome_file);
    Scrivo(10, titolo);
    disegna_elenco(ELENCO_Y1, nsquadre);
    bottone_esc();
    inserisci_giornate(GIORNATE_CONTINUAZIONE, nsquadre, prima_giornata_libera(nsquadre), ngiornate);
    return 1;
}
