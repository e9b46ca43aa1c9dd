// The pieces of the main screen that the commands share: its ten buttons,
// which a command that returns to the main screen draws raised again, and the
// work area, where the main menu's choices and the commands' refusals appear.
#pragma once

#include "ui/bottoni.h"

// The buttons, in the order the main screen draws them.
enum BottonePrincipale {
    PRINCIPALE_HELP,
    PRINCIPALE_FILES,
    PRINCIPALE_DATI,
    PRINCIPALE_GESTIONE,
    PRINCIPALE_VISUALIZZA,
    PRINCIPALE_RISULTATI,
    PRINCIPALE_OROLOGIO,
    PRINCIPALE_STAMPA,
    PRINCIPALE_CLASSIFICA,
    PRINCIPALE_ESCI,
    BOTTONI_PRINCIPALI
};
extern const Bottone bottoni_principali[BOTTONI_PRINCIPALI];

// One of them raised again, or pressed (with the pause of a pressed button).
void Bottone_Principale(int b);
void Bottone_Principale_Premuto(int b);

// The work area of the main screen, (370, 130)-(625, 392), back to the brown
// of the main panel, with the viewport on the whole screen.
void Pulisci_Area_Lavoro();

// A command that cannot run, the two ways the commands say it. Both wait
// for a key and draw the command's button raised again; 0, what the command
// then returns.
// In the work area: the message at (373, y) in green, then the upper part of
// the area, down to y 240, cleared.
int Rifiuto_In_Area(int bottone, int y, const char* messaggio);
// In a green frame zoomed over the main screen, which gets back what lay
// under the frame.
int Rifiuto_In_Cornice(int bottone, const char* messaggio);
