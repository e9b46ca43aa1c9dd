#include "app/help.h"

#include <cstdio>
#include <cstring>

#include "app/help_argomenti.h"
#include "platform/console.h"
#include "platform/datafile.h"
#include "platform/graphics.h"
#include "ui/toolkit.h"

void lettura(long start, long end)
{
    std::FILE* f = open_program_file(FILE_GUIDA);
    if (!f) {
        console_write("File GUIDAX.DAT non trovato ! ");
        Leggi_Tasto();
        return;
    }
    std::fseek(f, start, SEEK_SET);
    Pannello(10, 172, 630, 470, 1);
    int y = 185;
    char riga[149];
    // A topic that runs on past its end is read only as far as the screen
    // shows it: a help file without line ends, or endless, costs no more.
    while (y < SCREEN_H && std::fgets(riga, sizeof riga, f)) {
        long dopo = std::ftell(f);
        // The file's lines end in CR LF; the line end shows as one blank.
        size_t n = std::strlen(riga);
        if (n > 0 && riga[n - 1] == '\n') {
            riga[--n] = ' ';
            if (n > 0 && riga[n - 1] == '\r') {
                riga[n - 1] = ' ';
                riga[n] = '\0';
            }
        }
        Scrivo_in_XY(15, y, DEFAULT_FONT, 1, 0, RED, riga);
        y += 10;
        if (dopo == end) {
            y += 5;
            Scrivo(y, "FINE");
            break;
        }
    }
    std::fclose(f);
}

void Help()
{
    Clear_Video(DARKGRAY);
    Zoom_Cornice(140, 5, 490, 165, CYAN);
    for (int i = 0; i < ARGOMENTI_GUIDA; i++)
        Scrivo_in_XY(160, 25 + 15 * i, DEFAULT_FONT, 1, 0, BLUE, argomenti_guida[i].voce);
    Scrivo_in_XY(160, 25 + 15 * ARGOMENTI_GUIDA, DEFAULT_FONT, 1, 0, BLUE, " ESC) Per tornare al men\x97 principale ");
    for (;;) {
        int tasto = Leggi_Tasto();
        if (tasto == TASTO_ESC)
            return;
        if (tasto >= '1' && tasto < '1' + ARGOMENTI_GUIDA) {
            const ArgomentoGuida& a = argomenti_guida[tasto - '1'];
            lettura(a.inizio, a.fine);
        }
    }
}
