// Buttons: drawn raised or pressed; screens test clicks against the same
// rectangles themselves.
#pragma once

int Button(int x, int y, int x1, int y1, const char* Testo);
int Button_Out(int x, int y, int x1, int y1, const char* Testo);
int Botton(int sx, int su, int dx, int giu, int c, const char* testo);
int Push(int sx, int su, int dx, int giu, int c, const char* testo);
