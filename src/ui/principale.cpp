/*
 * Holds the table of the main screen's buttons and the helpers that redraw them, clear the work
 * area and show a refusal. Both refusals end by raising the command's button again and returning
 * 0.
 */
#include "ui/principale.h"

#include "platform/graphics.h"
#include "ui/cornici.h"
#include "ui/input.h"
#include "ui/scritte.h"

// Indexed directly by BottonePrincipale, so the rows must keep the enum's order:
// PRINCIPALE_OROLOGIO is 6, the row at (220, 200).
const Bottone bottoni_principali[BOTTONI_PRINCIPALI] = {
    {40, 150, 180, 180, "Help"},
    {40, 200, 180, 230, "Files"},
    {40, 250, 180, 280, "Dati Statistici"},
    {40, 300, 180, 330, "Gestione Camp."},
    {40, 350, 180, 380, "Visualizza"},
    {220, 150, 360, 180, "Risultati"},
    {220, 200, 360, 230, "Orologio"},
    {220, 250, 360, 280, "Stampa"},
    {220, 300, 360, 330, "Classifica"},
    {220, 350, 360, 380, "ESC) Esco al DOS"},
};

void Bottone_Principale(int b) { Button(bottoni_principali[b]); }

void Bottone_Principale_Premuto(int b) { Button_Out(bottoni_principali[b]); }

void Pulisci_Area_Lavoro() { Riempi(370, 130, 625, 392, BROWN); }

int Rifiuto_In_Area(int bottone, int y, const char* messaggio)
{
    Scrivo_in_XY(373, y, TRIPLEX_FONT, 1, 0, GREEN, messaggio);
    Leggi_Tasto();
    Riempi(370, 130, 625, 240, BROWN);
    Bottone_Principale(bottone);
    return 0;
}

int Rifiuto_In_Cornice(int bottone, const char* messaggio)
{
    Avviso_Zoom(180, 70, 490, 110, GREEN, 10, messaggio);
    Bottone_Principale(bottone);
    return 0;
}
