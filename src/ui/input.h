// Text, number and score fields and the keyboard. Every typed text goes
// through one of these fields: Input_Str and Input_Num over the same editing,
// which ends only with Enter, and the score field Qscanf.
#pragma once

// Whether a text field takes the key code c as a character of its text:
// the printable ASCII ones and the letters of 128 to 165 of code page 437.
bool carattere_ammesso(int c);
int Input_Str(const char* prompt, char* s, int lmax, int colore, int inizioX, int inizioY, int Justify);
int Input_Num(const char* prompt, int n, int min, int max, int col, int inizioX, int inizioY, int Justify);
// A text field opened again after a warning that waited for a key: that key,
// when it is one a correction begins with (a character but the space, or
// Backspace), is already the correction's first, and the keys typed since
// stay for the field; Enter, Esc or a space only saw the warning.
int Riprendi_Str(const char* prompt, char* s, int lmax, int colore, int inizioX, int inizioY, int Justify, int tasto);

// What the score field gives for the three marker keys, N, A and P.
constexpr int CODICE_NV = 10;
constexpr int CODICE_ANT = 20;
constexpr int CODICE_POS = 30;

// The score field of the results screens: one or two digits drawn at (x, y)
// as they are typed, ended by Enter: 1 with the number in *valore; or at any
// moment a marker key, whose code it gives.
int Qscanf(int y, int x, int* valore, int colore);
int Leggi_Tasto();
void Clr_Key();
void Input_Sound();
int input();

// Key codes as Leggi_Tasto gives them.
constexpr int TASTO_INVIO = 13;
constexpr int TASTO_BACKSPACE = 8;
constexpr int TASTO_ESC = 27;
constexpr int TASTO_SINISTRA = 1075;
