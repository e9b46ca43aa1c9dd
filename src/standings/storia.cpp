/*
 * Compares two teams picked by the user, with their statistics side by side and the results of
 * their direct matches. storia repeats three steps: scegli_coppia yields two indexes into squadre,
 * confronto draws the panels and the matches, and ancora decides whether to go round again. Names
 * link the tables, since a team's index in squadre need not be its row in record.
 */
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "calendar/giornate.h"
#include "platform/formato.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "rules/conteggio.h"
#include "rules/scontri.h"
#include "standings/rifiuto.h"
#include "standings/storia.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

bool stesso_nome(const char* a, const char* b) { return std::strncmp(a, b, LUNG_NOME) == 0; }

// A click on no team line picks nothing: the user simply clicks again.
int scegli_squadra(int n)
{
    for (;;) {
        delay(300);
        // The 13 is also the line spacing in scegli_coppia, which draws the teams at 43 + 13 * k,
        // so the two change together. ESC comes back in place of an index, and callers must test
        // for it first.
        int k = selezione(46, 13);
        if (k == TASTO_ESC || (k >= 0 && k < n))
            return k;
    }
}

// Never cut at the right edge of the screen: a long text moves left instead.
int x_che_entra(int x, const char* s)
{
    // On a 640-pixel screen a 20-character name at size 2 is 320 wide: from x = 390 it would end
    // at 710, so it is drawn at 320.
    int fine = x + textwidth(s);
    return fine > SCREEN_W ? SCREEN_W - textwidth(s) : x;
}

void nome_scelto(int y, const char* nome)
{
    // The size is set before the call below because x_che_entra measures the name in the text
    // style in force.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    Scrivo_in_XY(x_che_entra(390, nome), y, DEFAULT_FONT, 2, 1, WHITE, nome);
}

// The pick screen; false when it was left with ESC.
bool scegli_coppia(int n, int* prima, int* seconda)
{
    Clear_Video(RED);
    Zoom_Cornice(10, 10, 250, 340, BLUE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    Scrivo(10, "Squadre");
    Button(180, 300, 220, 325, "ESC");
    char buf[40];
    for (int k = 0; k < n; k++) {
        std::snprintf(buf, sizeof buf, "%d\xF8 %.20s", k + 1, squadre[k]);
        Scrivo_in_XY(20, 43 + 13 * k, DEFAULT_FONT, 1, 0, BLACK, buf);
    }
    Scrivo_in_XY(300, 240, DEFAULT_FONT, 1, 0, BLACK, "Confronto tra ");

    *prima = scegli_squadra(n);
    // On this exit *prima holds the ESC code and *seconda is not written, so the indexes count
    // only after a true return.
    if (*prima == TASTO_ESC)
        return false;
    nome_scelto(210, squadre[*prima]);
    *seconda = scegli_squadra(n);
    if (*seconda == TASTO_ESC)
        return false;
    nome_scelto(270, squadre[*seconda]);

    Cornice(150, 390, 490, 430);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    Scrivo(10, "Premere un tasto per continuare ...");
    Leggi_Tasto();
    Cursor_Mouse(1);
    Mouse_Off();
    return true;
}

// Looks a team up by name, because the standings sort moves the rows of record. With no match it
// falls back on the row numbered riga, which confronto sets to the team's index in squadre.
const RecordSquadra& record_di(const char* nome, int n, int riga)
{
    for (int i = 0; i < n; i++)
        if (stesso_nome(record[i].nome, nome))
            return record[i];
    return record[riga];
}

LIGAR_PRINTF(3, 4) void riga(int x, int y, const char* formato, ...)
{
    // The longest line, with matches won, drawn and lost, has 34 fixed characters and three 16-bit
    // counters of up to 6 each: 52 in all, which fits.
    char buf[64];
    va_list valori;
    va_start(valori, formato);
    std::vsnprintf(buf, sizeof buf, formato, valori);
    va_end(valori);
    Scrivo_in_XY(x, y, SMALL_FONT, 4, 0, WHITE, buf);
}

void statistiche(int x, const RecordSquadra& r, int colore_gruppi)
{
    riga(x, 40, "Punti : %d", r.punti);
    riga(x, 53, "Giocate : %d", r.giocate);
    riga(x, 66, "Goals fatti : %d  subiti : %d", r.gol_fatti, r.gol_subiti);
    riga(x, 79, "Partite Vinte : %d Pareg.: %d Perse : %d", r.vinte, r.pareggiate, r.perse);
    riga(x, 92, "Media Inglese : %+d", r.media_inglese);
    Scrivo_in_XY(x, 112, DEFAULT_FONT, 1, 0, colore_gruppi, "CASA");
    riga(x, 125, "Giocate : %d", r.giocate_casa);
    riga(x, 138, "Punti : %d", r.punti_casa);
    riga(x, 151, "Goals fatti : %d", r.fatti_casa);
    riga(x, 164, "Goals subiti : %d", r.subiti_casa);
    riga(x, 177, "Partite Vinte : %d", r.vinte_casa);
    riga(x, 190, "Partite Perse : %d", r.perse_casa);
    riga(x, 203, "Partite pareggiate : %d", r.pareggiate_casa);
    Scrivo_in_XY(x, 223, DEFAULT_FONT, 1, 0, colore_gruppi, "FUORI");
    riga(x, 236, "Giocate : %d", r.giocate_fuori);
    riga(x, 249, "Punti : %d", r.punti_fuori);
    riga(x, 262, "Goals fatti : %d", r.fatti_fuori);
    riga(x, 275, "Goals subiti : %d", r.subiti_fuori);
    riga(x, 288, "Partite Vinte : %d", r.vinte_fuori);
    riga(x, 301, "Partite Perse : %d", r.perse_fuori);
    riga(x, 314, "Partite pareggiate : %d", r.pareggiate_fuori);
    char buf[64];
    Segni s = segni_squadra(r);
    std::snprintf(buf, sizeof buf, "Segni 1=%d  X=%d  2=%d ", s.uno, s.x, s.due);
    Scrivo_in_XY(x, 327, SMALL_FONT, 4, 0, BLACK, buf);
}

// The first match of casa at home to ospite in the entered calendar, with
// its result on line y; false when there is none or it has no result yet.
bool scontro(const char* casa, const char* ospite, int n, int ngiornate, int y)
{
    int g, m;
    // g and m count only when a match is found, so the test on risultati has to stay second.
    if (!trova_scontro(casa, ospite, n, ngiornate, &g, &m) || risultato_vuoto(risultati[g][m]))
        return false;
    char buf[80];
    // At most 54 characters, or 432 pixels: from x = 270 the line would end at 702, so on a
    // 640-pixel screen it moves to 208.
    std::snprintf(buf, sizeof buf, " %.20s %.20s %.9s  ", matrice[g][m][0], matrice[g][m][1], risultati[g][m]);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    Scrivo_in_XY(x_che_entra(270, buf), y, DEFAULT_FONT, 1, 0, WHITE, buf);
    return true;
}

void confronto(int n, int ngiornate, int prima, int seconda)
{
    const char* a = squadre[prima];
    const char* b = squadre[seconda];
    Clear_Video(RED);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // Each name is written right after its own frame, which leaves the viewport on its inside;
    // with both frames drawn first, both names would land in the second.
    Zoom_Cornice(10, 10, 295, 350, BLUE);
    Scrivo(10, a);
    Zoom_Cornice(315, 10, 625, 350, GREEN);
    Scrivo(10, b);
    statistiche(20, record_di(a, n, prima), GREEN);
    statistiche(328, record_di(b, n, seconda), BLUE);

    Scrivo_in_XY(220, 370, DEFAULT_FONT, 2, 1, YELLOW, "Scontri Diretti");
    // Both calls come before the test so that both matches get drawn; joined with || the second
    // would be skipped once the first succeeded.
    bool andata = scontro(a, b, n, ngiornate, 410);
    bool ritorno = scontro(b, a, n, ngiornate, 430);
    if (!andata && !ritorno)
        Scrivo_in_XY(160, 420, DEFAULT_FONT, 1, 0, WHITE, "Per il momento non si sono ancora incontrate");
}

// true for another pair.
bool ancora()
{
    const Bottone bottoni[2] = {{30, 370, 120, 400, "ESC"}, {30, 430, 120, 460, "CONTINUA"}};
    for (const Bottone& b : bottoni)
        Button(b);
    int i = Attendi_Clic(bottoni, 2);
    // Buttons are turned into key codes, so on the keyboard any key but ESC counts as CONTINUA.
    int scelta = i == 0 ? TASTO_ESC : i == 1 ? TASTO_INVIO : Leggi_Tasto();
    Mouse_Off();
    return scelta != TASTO_ESC;
}

}  // namespace

int storia(int nsquadre, int ngiornate)
{
    if (const char* motivo = motivo_rifiuto(nsquadre))
        return Rifiuto_In_Area(PRINCIPALE_DATI, 180, motivo);
    int n = nsquadre > MAX_SQUADRE ? MAX_SQUADRE : nsquadre;
    for (;;) {
        int prima, seconda;
        if (!scegli_coppia(n, &prima, &seconda)) {
            Cursor_Mouse(1);
            Mouse_Off();
            return 1;
        }
        confronto(n, ngiornate, prima, seconda);
        if (!ancora())
            return 1;
    }
}
