/*
 * Shows the standings as a bar chart or a numeric table. Once motivo_rifiuto finds something to
 * show, classifica lets the user choose, and either path sorts the shared array record in place
 * before drawing its rows by position. The table path takes its sort key from the list in criteri
 * and puts record back in points order on closing. The order last shown stays in
 * criterio_classifica after the screen is gone.
 */
#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "rules/criteri.h"
#include "rules/ordina.h"
#include "standings/classifica.h"
#include "standings/rifiuto.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// ╔════════════════╦═════════════════╦═════════════════╦═════════════════╦════╗
const char RIGA_CIMA[] =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB"
    "\xCD\xCD\xCD\xCD\xBB";
// ║                ║                 ║                 ║                 ║    ║
const char RIGA_TITOLI[] =
    "\xBA                \xBA                 \xBA                 \xBA                 \xBA    \xBA";
// ╟─────────────╥──╫──┬──┬──┬──┬──┬──╫──┬──┬──┬──┬──┬──╫──┬──┬──┬──┬──┬──╫────╢
const char RIGA_SEPARA[] =
    "\xC7\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD2\xC4\xC4\xD7\xC4\xC4\xC2\xC4\xC4\xC2"
    "\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xD7\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2"
    "\xC4\xC4\xC2\xC4\xC4\xD7\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xD7"
    "\xC4\xC4\xC4\xC4\xB6";
// ║             ║  ║  │  │  │  │  │  ║  │  │  │  │  │  ║  │  │  │  │  │  ║    ║
const char RIGA_COLONNE[] =
    "\xBA             \xBA  \xBA  \xB3  \xB3  \xB3  \xB3  \xB3  \xBA  \xB3  \xB3  \xB3  \xB3  \xB3  "
    "\xBA  \xB3  \xB3  \xB3  \xB3  \xB3  \xBA    \xBA";
// ║             ╟──╫──┼──┼──┼──┼──┼──║──┼──┼──┼──┼──┼──║──┼──┼──┼──┼──┼──╢    ║
const char RIGA_LETTERE[] =
    "\xBA             \xC7\xC4\xC4\xD7\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5"
    "\xC4\xC4\xBA\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xBA\xC4\xC4\xC5"
    "\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xC5\xC4\xC4\xB6    \xBA";
// ╚═════════════╩══╩══╧══╧══╧══╧══╧══╩══╧══╧══╧══╧══╧══╩══╧══╧══╧══╧══╧══╩════╝
const char RIGA_FONDO[] =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCA\xCD\xCD\xCF\xCD\xCD\xCF"
    "\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xCA\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xCF"
    "\xCD\xCD\xCF\xCD\xCD\xCA\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xCF\xCD\xCD\xCA"
    "\xCD\xCD\xCD\xCD\xBC";

struct Scritta {
    int x;
    const char* testo;
};

const Scritta titoli_gruppi[] = {{55, "SQUADRE"}, {198, "TOTALE"}, {353, "CASA"}, {496, "FUORI"}, {592, "M/I"}};

// One letter for each entry of colonne, in the same order: seven for the totals, which alone
// include points, then six for home and six for away. A column added to one table needs its entry
// in the other.
const Scritta lettere_colonne[] = {
    {135, "P"}, {159, "G"}, {183, "V"}, {206, "N"}, {230, "P"}, {255, "F"}, {278, "S"},
    {302, "G"}, {326, "V"}, {351, "N"}, {375, "P"}, {400, "F"}, {422, "S"}, {446, "G"},
    {469, "V"}, {495, "N"}, {519, "P"}, {543, "F"}, {566, "S"},
};

// The numeric columns of the table, left to right; the name and the English
// average have their own formats.
struct Colonna {
    int x;
    // A pointer to member, so that one loop in righe_complete reads all these counters.
    int16_t RecordSquadra::*campo;
};

const Colonna colonne[] = {
    {130, &RecordSquadra::punti},        {155, &RecordSquadra::giocate},
    {177, &RecordSquadra::vinte},        {202, &RecordSquadra::pareggiate},
    {225, &RecordSquadra::perse},        {250, &RecordSquadra::gol_fatti},
    {275, &RecordSquadra::gol_subiti},   {300, &RecordSquadra::giocate_casa},
    {323, &RecordSquadra::vinte_casa},   {346, &RecordSquadra::pareggiate_casa},
    {371, &RecordSquadra::perse_casa},   {394, &RecordSquadra::fatti_casa},
    {418, &RecordSquadra::subiti_casa},  {445, &RecordSquadra::giocate_fuori},
    {466, &RecordSquadra::vinte_fuori},  {491, &RecordSquadra::pareggiate_fuori},
    {515, &RecordSquadra::perse_fuori},  {538, &RecordSquadra::fatti_fuori},
    {561, &RecordSquadra::subiti_fuori},
};

void testo(int x, int y, int colore, const char* s)
{
    setcolor(colore);
    outtextxy(x, y, s);
}

// Digit 0: names and points only, the first half of the teams on the left.
void due_colonne(int n)
{
    char buf[16];
    // With an odd count the extra team goes right: for n = 5 the left column holds 2 and the right
    // 3, with i = 2 back at y = 50.
    int sinistra = n / 2;
    for (int i = 0; i < n; i++) {
        bool destra = i >= sinistra;
        int y = 50 + 33 * (destra ? i - sinistra : i);
        int colore = record[i].evidenza ? GREEN : YELLOW;
        Scrivo_in_XY(destra ? 340 : 2, y, TRIPLEX_FONT, 4, 1, colore, record[i].nome);
        std::snprintf(buf, sizeof buf, "%d", record[i].punti);
        Scrivo_in_XY(destra ? 596 : 250, y, TRIPLEX_FONT, 4, 1, WHITE, buf);
    }
}

// Every other key: one row per team, in the text style already set.
void righe_complete(int n, int tasto)
{
    char buf[16];
    bool alterna = tasto == '1';
    int colore_run = YELLOW;
    for (int i = 0; i < n; i++) {
        const RecordSquadra& r = record[i];
        // Only neighbours are compared, and each change of points swaps the colour: 30, 30, 28, 25
        // gives yellow, yellow, light red, yellow.
        if (alterna && i > 0 && r.punti != record[i - 1].punti)
            colore_run = colore_run == YELLOW ? LIGHTRED : YELLOW;
        int colore = r.evidenza ? BLACK : colore_run;
        int y = 50 + 15 * i;
        // Twelve characters of 8 pixels from x = 20 end before the points column at 130.
        std::snprintf(buf, sizeof buf, "%.12s", r.nome);
        testo(20, y, colore, buf);
        for (const Colonna& c : colonne) {
            std::snprintf(buf, sizeof buf, "%d", r.*c.campo);
            testo(c.x, y, colore, buf);
        }
        std::snprintf(buf, sizeof buf, "%+d", r.media_inglese);
        testo(590, y, colore, buf);
    }
}

int tabella(int n)
{
    Clear_Video(BLUE);
    for (int k = 0; k < NUMERO_CRITERI; k++) {
        char voce[32];
        std::snprintf(voce, sizeof voce, " %s) %s", criteri[k].codice, criteri[k].voce);
        Scrivo_in_XY(10, 20 + 20 * k, TRIPLEX_FONT, 1, 0, WHITE, voce);
    }
    int tasto = Leggi_Tasto();

    ordina_record(n, tasto);
    const Criterio* scelto = criterio_di(tasto);
    // A key that matches no criterion still brings up a table, but points-only order is what gets
    // recorded, so no stray key code is stored.
    criterio_classifica = scelto ? tasto : ORDINE_SOLO_PUNTI;
    int g = giornata_classifica(n);
    // Key '0' and the codes below it, such as Enter, go without the frame; higher codes, letters
    // included, get it even when they name no criterion.
    bool cornice = tasto > '0';
    if (cornice)
        classe();
    else
        Clear_Video(BLUE);

    if (tasto == '0')
        due_colonne(n);
    else
        righe_complete(n, tasto);

    char buf[64];
    if (cornice) {
        std::snprintf(buf, sizeof buf, " Campionato : %s ", file);
        testo(10, 460, BLACK, buf);
    }
    // 0xF8 is the degree sign in code page 437. The space after it also ends the hex escape, which
    // would take in a hex digit standing there.
    std::snprintf(buf, sizeof buf, " Classifica alla %d\xF8 giornata ", g);
    testo(cornice ? 210 : 100, 430, YELLOW, buf);
    if (cornice && scelto)
        testo(220, 445, WHITE, scelto->etichetta);

    Leggi_Tasto();
    // The rows were moved in the shared array, so points order is restored for whatever reads it
    // next.
    ordina_record(n, ORDINE_SOLO_PUNTI);
    return 1;
}

// Mouse and keyboard give the same codes: a click on the first choice returns '1', on the second
// '2', and a negative index leaves the answer to the keyboard.
int scelta_grafica_o_numerica()
{
    const Bottone scelte[2] = {{420, 180, 580, 200, "1) Grafica"}, {420, 210, 580, 230, "2) Numerica"}};
    for (const Bottone& b : scelte)
        Scrivo_in_XY(b.x, b.y, TRIPLEX_FONT, 1, 0, WHITE, b.etichetta);
    int i = Attendi_Clic(scelte, 2);
    Mouse_Off();
    return i >= 0 ? '1' + i : Leggi_Tasto();
}

}  // namespace

int classifica(int nsquadre)
{
    if (const char* motivo = motivo_rifiuto(nsquadre))
        return Rifiuto_In_Area(PRINCIPALE_CLASSIFICA, 180, motivo);
    // The layout counts on at most 20 teams: the last table row then falls at y = 50 + 15 * 19 =
    // 335, clear of the title at 430.
    int n = nsquadre > MAX_SQUADRE ? MAX_SQUADRE : nsquadre;
    switch (scelta_grafica_o_numerica()) {
    case '1':
        // The sort must come first, because grafico takes its scale from record[0] as the leader.
        ordina_record(n, ORDINE_GRAFICO);
        criterio_classifica = ORDINE_GRAFICO;
        grafico(n, giornata_classifica(n));
        return 1;
    case '2': return tabella(n);
    default: return 1;
    }
}

// Draws the empty table and leaves the default font, horizontal and aligned left and top, which
// righe_complete needs for its rows.
void classe()
{
    Clear_Video(BLUE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    testo(10, 1, WHITE, RIGA_CIMA);
    testo(10, 9, WHITE, RIGA_TITOLI);
    testo(10, 17, WHITE, RIGA_TITOLI);
    testo(10, 25, WHITE, RIGA_SEPARA);
    testo(10, 33, WHITE, RIGA_COLONNE);
    testo(10, 41, WHITE, RIGA_LETTERE);
    // The step equals the height of the 8-pixel font, so the vertical strokes join: 44 lines from
    // y = 49 to 393, then the closing border at 401.
    for (int y = 49; y <= 393; y += 8)
        testo(10, y, WHITE, RIGA_COLONNE);
    testo(10, 401, WHITE, RIGA_FONDO);
    for (const Scritta& s : titoli_gruppi)
        testo(s.x, 15, RED, s.testo);
    for (const Scritta& s : lettere_colonne)
        testo(s.x, 35, GREEN, s.testo);
}
