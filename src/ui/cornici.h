// Graphics start-up and the screen furniture: clears, grid, panels, frames.
// Each framed piece leaves the viewport set to its own inside.
#pragma once

int Avvio_Grafica();
int Init_Graph();
int Clear_Video(int Colore);
void Griglia(int colore);
int Pannello(int x, int y, int x1, int y1, int tipo);
int Cornice(int x, int y, int x1, int y1);
int Zoom_Cornice(int x, int y, int x1, int y1, int ColoreInter);
int Zoom_Pann_Corn(int x, int y, int x1, int y1);
int Zoom_Pannello(int x, int y, int x1, int y1, int tipo);

// A message centred at line riga of a zoomed frame, until a key; then the
// screen under the frame is given back as it was, whatever it showed.
void Avviso_Zoom(int x, int y, int x1, int y1, int ColoreInter, int riga, const char* messaggio);

// Any rectangle of the screen in a solid colour, viewport on the whole screen.
void Riempi(int x, int y, int x1, int y1, int colore);
