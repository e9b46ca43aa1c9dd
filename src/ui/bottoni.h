// Buttons: drawn raised or pressed; screens test clicks against the same
// rectangles themselves.
#pragma once

// A button, or a choice the mouse can click: its rectangle, borders
// included, and its label.
struct Bottone {
    int x, y, x1, y1;
    const char* etichetta;
};

int Button(int x, int y, int x1, int y1, const char* Testo);
int Button_Out(int x, int y, int x1, int y1, const char* Testo);
int Button(const Bottone& b);
int Button_Out(const Bottone& b);
int Botton(int sx, int su, int dx, int giu, int c, const char* testo);
int Push(int sx, int su, int dx, int giu, int c, const char* testo);
