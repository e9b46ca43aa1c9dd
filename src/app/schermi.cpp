/*
 * Paints the title, the main screen and the closing plate, each from the background up, so the
 * order of the calls decides what covers what. The title is paced by delays, the closing plate
 * stays until a key is pressed, and the main screen returns at once so that the menu can redraw it
 * after a command.
 */
#include "app/schermi.h"

#include "platform/graphics.h"
#include "platform/timing.h"
#include "ui/toolkit.h"

void Presentazione()
{
    Griglia(GREEN);
    delay(600);
    Zoom_Cornice(50, 130, 580, 330, LIGHTGRAY);
    // The last letter in another colour, placed right after the others
    // whatever width the font gives them.
    Scrivo_in_XY(160, 130, TRIPLEX_FONT, 9, 1, YELLOW, "Liga");
    Scrivo_in_XY(160 + textwidth("Liga"), 130, TRIPLEX_FONT, 9, 1, RED, "r");
    Scrivo_in_XY(285, 238, TRIPLEX_FONT, 2, 1, YELLOW, "By");
    const char* autore = "Ilvano Dravino";
    // Centres the name under "By": with widths of 40 and 200 it would start at 285 - 80 = 205.
    Scrivo_in_XY(285 + (textwidth("By") - textwidth(autore)) / 2, 262, TRIPLEX_FONT, 2, 1, YELLOW, autore);
    delay(2000);
}

void Preparo_Schermo()
{
    Clear_Video(BLUE);
    Zoom_Cornice(50, 20, 585, 90, RED);
    Scrivo_in_XY(170, 25, TRIPLEX_FONT, 5, 1, YELLOW, " Tornexo V4.3 ");
    Zoom_Cornice(7, 120, 630, 406, BROWN);
    for (const Bottone& b : bottoni_principali)
        Button(b);
    Pannello(10, 450, 630, 470, 0);
    Scrivo_in_Y(5, DEFAULT_FONT, 1, 1, YELLOW, "Ligar - gestione dei campionati di calcio - Ilvano Dravino 1999");
}

void Targa()
{
    Clear_Video(BLACK);
    Griglia(RED);
    Zoom_Pann_Corn(140, 100, 520, 380);
    Scrivo_in_Y(10, TRIPLEX_FONT, 5, 2, LIGHTGREEN, "Ligar V4.3");
    Pannello(186, 220, 470, 314, 0);
    // Scrivo_Col takes no font, so the style is set once here for the lines below.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    Scrivo_Col(10, WHITE, "Programma realizzato da :");
    Scrivo_Col(25, WHITE, "Ilvano Dravino");
    Scrivo_Col(40, WHITE, "Via del Pallone 10");
    Scrivo_Col(55, WHITE, "00100 Roma");
    Scrivo_Col(70, WHITE, "ligar@example.com");
    Scrivo_Col(85, WHITE, "www.example.com/ligar");
    Leggi_Tasto();
}
