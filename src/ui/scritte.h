// Text on the screens: at a point, or centred in the current viewport, in
// three looks (stile 0 plain, 1 with a black shadow, 2 engraved).
#pragma once

void Scrivo_in_XY(int x, int y, int font, int dimens, int stile, int colore, const char* testo);
void Scrivo_in_Y(int riga, int font, int dimens, int stile, int colore, const char* testo);
void Scrivo(int riga, const char* text);
void Scrivo_Col(int riga, int col, const char* text);
void Scritta_3D(int y, const char* text);
void Scritta_3D_Giust(int x, int y, int x1, const char* text);
void Scritta_Inc(int y, const char* text);
