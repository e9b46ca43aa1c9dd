#include "output/stampa.h"

#include <cstdio>
#include <cstring>

#include "output/rapporti.h"
#include "platform/graphics.h"
#include "platform/printer.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

void riga(int y, int colore, const char* testo) { Scrivo_in_XY(380, y, DEFAULT_FONT, 1, 0, colore, testo); }

// The printer took the check but not the job: say so, with the printer's
// reason wrapped to the panel, until a key.
void stampa_non_riuscita()
{
    const int colonne = 30;  // what the panel holds in the 8-pixel font
    Riempi(370, 130, 620, 280, MAGENTA);
    Scrivo_in_XY(460, 130, TRIPLEX_FONT, 1, 1, GREEN, "Stampa");
    riga(170, WHITE, "Stampa non riuscita !!");
    // Three lines of 30 characters and the terminator; a longer reason is cut, and wrapping at
    // spaces can leave its tail undrawn.
    char motivo[3 * colonne + 1];
    std::snprintf(motivo, sizeof motivo, "%s", printer_last_error().c_str());
    const char* p = motivo;
    for (int y = 185; *p && y <= 215; y += 15) {
        int n = static_cast<int>(std::strlen(p));
        if (n > colonne) {
            n = colonne;
            // Goes back from the 31st character to a space, so a word ending exactly at 30 stays
            // whole; with no space found, the line is cut at 30.
            while (n > 0 && p[n] != ' ')
                n--;
            if (n == 0)
                n = colonne;
        }
        char pezzo[colonne + 1];
        std::snprintf(pezzo, sizeof pezzo, "%.*s", n, p);
        riga(y, YELLOW, pezzo);
        p += n;
        while (*p == ' ')
            p++;
    }
    riga(245, WHITE, "Premi un tasto");
    Leggi_Tasto();
}

}  // namespace

// A printer on the network may take seconds to answer. Once the question is
// on the screen its answer counts as soon as it is typed: an "n" while the
// printer is being asked again gives the look up, and any other key is the
// retry already under way.
int contr_stamp()
{
    bool chiesto = false;
    printer_status_ask();
    for (;;) {
        int s = 0;
        while (!printer_status_wait(chiesto, &s)) {
            int k = Leggi_Tasto();
            if (k == 'n' || k == 'N') {
                printer_status_drop();
                return 0;
            }
        }
        bool pronta = (s & plat::PRN_SELECTED) && (s & plat::PRN_NOT_BUSY) &&
                      !(s & (plat::PRN_TIMEOUT | plat::PRN_IO_ERROR | plat::PRN_OUT_OF_PAPER));
        if (pronta)
            return 1;
        riga(170, WHITE, "Stampante non disponibile");
        riga(185, WHITE, "Vuoi riprovare s/n");
        chiesto = true;
        int k = Leggi_Tasto();
        if (k == 'n' || k == 'N')
            return 0;
        printer_status_ask();
    }
}

void stampa(int nsquadre, int ngiornate, const char* nome_file)
{
    if (nsquadre == 0) {
        Rifiuto_In_Area(PRINCIPALE_STAMPA, 200, "Nessun dato in memoria !!!");
        return;
    }
    if (!contr_stamp()) {
        Riempi(370, 130, 620, 280, BROWN);
        Bottone_Principale(PRINCIPALE_STAMPA);
        return;
    }
    Riempi(370, 130, 620, 280, MAGENTA);
    Scrivo_in_XY(460, 130, TRIPLEX_FONT, 1, 1, GREEN, "Stampa");
    Bottone_Principale(PRINCIPALE_STAMPA);
    const char* voci[] = {"1) Elenco squadre", "2) Campionato completo", "3) Giornata singola", "4) Classifica",
                          "ESC) Per uscire"};
    for (int i = 0; i < 5; i++)
        riga(170 + 15 * i, WHITE, voci[i]);
    int k = Leggi_Tasto();
    // The round is asked for before the job opens, so no open job waits on the keyboard.
    int giornata = 0;
    if (k == '3')
        giornata = Input_Num("Quale :", 1, 1, giornate_totali(nsquadre), GREEN, 440, 260, 0);
    // One job for the whole use of the menu, so the desktop prints it as one.
    printer_begin_job();
    switch (k) {
    case '1': stampa_squadre(nsquadre); break;
    case '2': stampa_campionato(nsquadre, ngiornate); break;
    case '3': stampa_giornata(nsquadre, giornata); break;
    case '4': stampa_classifica(nsquadre, nome_file); break;
    default: break;
    }
    // A key outside 1 to 4, Esc included, prints no report, yet the closing line and form feed
    // still go out.
    stampa_congedo();
    if (!printer_end_job())
        stampa_non_riuscita();
    Pulisci_Area_Lavoro();
    Bottone_Principale(PRINCIPALE_STAMPA);
}
