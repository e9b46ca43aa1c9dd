/*
 * Small helpers for entering results: a message box that waits for a key, plain text, the prompt
 * for two scores, and the step that stores an outcome as a marker or as a counted score.
 */
#include <cstring>

#include "platform/graphics.h"
#include "results/conteggio.h"
#include "results/risultati.h"
#include "results/schermo_risultati.h"
#include "ui/toolkit.h"

void messaggio_risultati(int y, const char* testo)
{
    Zoom_Cornice(180, y, 450, y + 50, MAGENTA);
    Scrivo(15, testo);
    Leggi_Tasto();
}

void scrivi_semplice(int x, int y, int colore, const char* testo) { Scrivo_in_XY(x, y, DEFAULT_FONT, 1, 0, colore, testo); }

int leggi_punteggio(int y, int x_casa, int x_trattino, int y_trattino, int x_ospite, int colore, int* casa, int* ospite)
{
    int esito = Qscanf(y, x_casa, casa, colore);
    // A return above 9 ends the entry at once and goes to the caller as the code; anything lower
    // becomes 0, a normal score.
    if (esito > 9)
        return esito;
    scrivi_semplice(x_trattino, y_trattino, RED, "-");
    esito = Qscanf(y, x_ospite, ospite, colore);
    return esito > 9 ? esito : 0;
}

const char* marca_del_codice(int codice)
{
    switch (codice) {
    case 10: return MARCA_NV;
    case 20: return MARCA_ANT;
    default: return MARCA_POS;
    }
}

void registra_valore(char* entry, int casa, int ospite, int codice, int gol_casa, int gol_ospite, int punti_vittoria)
{
    // A marker changes only the entry: code 20 writes "Ant." and no record is touched.
    if (codice) {
        std::strcpy(entry, marca_del_codice(codice));
        return;
    }
    conta_risultato(casa, ospite, gol_casa, gol_ospite, punti_vittoria);
    scrivi_risultato(entry, gol_casa, gol_ospite);
}
