// Text and number fields and the keyboard. Every typed text goes through
// Input_Str, which ends only with Enter.
#pragma once

// Whether a text field takes the key code c as a character of its text:
// the printable ASCII ones and the letters of 128 to 165 of code page 437.
bool carattere_ammesso(int c);
int Input_Str(const char* prompt, char* s, int lmax, int colore, int inizioX, int inizioY, int Justify);
int Input_Num(const char* prompt, int n, int min, int max, int col, int inizioX, int inizioY, int Justify);
int Leggi_Tasto();
void Clr_Key();
void Input_Sound();
int input();

// Key codes as Leggi_Tasto gives them.
constexpr int TASTO_INVIO = 13;
constexpr int TASTO_BACKSPACE = 8;
constexpr int TASTO_ESC = 27;
constexpr int TASTO_SINISTRA = 1075;
