#include "ui/input.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/timing.h"

namespace {

void disegna_campo(const char* prompt, const char* s, int lmax, int colore, int inizioX, int inizioY, int Justify)
{
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(RED);
    if (Justify == 0)
        outtextxy(inizioX - 8 * static_cast<int>(std::strlen(prompt)) - 10, inizioY, prompt);
    else if (Justify > 0)
        outtextxy(inizioX - 128, inizioY, prompt);
    setcolor(colore);
    outtextxy(inizioX, inizioY, s);
    int campo = lmax * 8 + 10;
    setcolor(WHITE);
    rectangle(inizioX - 6, inizioY - 6, inizioX + campo, inizioY + 10);
    setcolor(DARKGRAY);
    line(inizioX - 6, inizioY + 10, inizioX - 6, inizioY - 6);
    line(inizioX - 6, inizioY - 6, inizioX + campo, inizioY - 6);
}

// A minus sign and digits up to the first other character; a lone sign is 0.
long intero_digitato(const char* s)
{
    bool meno = *s == '-';
    if (meno)
        s++;
    long v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*s)); s++)
        v = v * 10 + (*s - '0');
    return meno ? -v : v;
}

}  // namespace

bool carattere_ammesso(int c) { return c >= 0 && c < 256 && plat::cp437_text_character(static_cast<uint8_t>(c)); }

namespace {

// A field opened anew drops the keys typed before it; one opened again after
// a refused value keeps those typed during the warning, as the correction.
int modifica(const char* prompt, char* s, int lmax, int colore, int inizioX, int inizioY, int Justify, bool svuota,
             int primo_tasto = 0)
{
    plat::TextEntry campo;
    disegna_campo(prompt, s, lmax, colore, inizioX, inizioY, Justify);
    int ls = static_cast<int>(std::strlen(s));
    int x = inizioX + 8 * ls - 8;
    if (svuota)
        Clr_Key();
    for (;;) {
        int c = primo_tasto;
        primo_tasto = 0;
        if (c != 0)
            goto tasto;
        // A key ends the blink at once. The cursor's cell turns light grey
        // only as the key is read, so that the picture shown next already
        // holds the key's character instead of a frame of the cell alone.
        while (!kbhit()) {
            setcolor(BLACK);
            outtextxy(x + 8, inizioY, "\xB3");
            if (delay_until_input(120) && kbhit())
                break;
            setcolor(LIGHTGRAY);
            outtextxy(x + 8, inizioY, "\xDB");
            delay_until_input(60);
        }
        setcolor(LIGHTGRAY);
        outtextxy(x + 8, inizioY, "\xDB");
        c = Leggi_Tasto();
    tasto:
        if (c == TASTO_INVIO)
            break;
        if ((c == TASTO_BACKSPACE || c == TASTO_SINISTRA) && ls > 0) {
            ls--;
            setcolor(LIGHTGRAY);
            outtextxy(x, inizioY, "\xDB");
            x -= 8;
        } else if (carattere_ammesso(c) && ls < lmax) {
            s[ls++] = static_cast<char>(c);
            x += 8;
            char ch[2] = {static_cast<char>(c), '\0'};
            setcolor(colore);
            outtextxy(x, inizioY, ch);
        } else {
            // Keys typed during the warning wait their turn, like all the others.
            Input_Sound();
        }
    }
    s[ls] = '\0';
    return ls;
}

}  // namespace

int Input_Str(const char* prompt, char* s, int lmax, int colore, int inizioX, int inizioY, int Justify)
{
    return modifica(prompt, s, lmax, colore, inizioX, inizioY, Justify, true);
}

int Riprendi_Str(const char* prompt, char* s, int lmax, int colore, int inizioX, int inizioY, int Justify, int tasto)
{
    bool correzione = tasto == TASTO_BACKSPACE || tasto == TASTO_SINISTRA || (tasto != ' ' && carattere_ammesso(tasto));
    return modifica(prompt, s, lmax, colore, inizioX, inizioY, Justify, false, correzione ? tasto : 0);
}

int Input_Num(const char* prompt, int n, int min, int max, int col, int inizioX, int inizioY, int Justify)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    // The keyboard stays for the correction while a refused number sounds.
    plat::TextEntry campo;
    for (bool primo = true;; primo = false) {
        modifica(prompt, buffer, 6, col, inizioX, inizioY, Justify, primo);
        bool forma = buffer[0] == '-' || std::isdigit(static_cast<unsigned char>(buffer[0]));
        long valore = intero_digitato(buffer);
        if (forma && valore >= min && valore <= max)
            return static_cast<int>(valore);
        Input_Sound();
    }
}

int Leggi_Tasto()
{
    int c = getch();
    if (c == 0)
        return 1000 + getch();
    return c;
}

void Clr_Key()
{
    while (kbhit())
        getch();
}

void Input_Sound()
{
    for (int i = 0; i < 4; i++) {
        sound(659);
        delay(20);
        sound(880);
        delay(20);
    }
    nosound();
}

int input()
{
    for (;;) {
        int c = Leggi_Tasto();
        if (c == 's' || c == 'S' || c == TASTO_INVIO)
            return 1;
        if (c == 'n' || c == 'N')
            return 0;
        console_putc('\a');
    }
}

int Qscanf(int y, int x, int* valore, int colore)
{
    setcolor(colore);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    char cifre[3] = {};
    int tenute = 0;
    plat::TextEntry campo;
    for (;;) {
        int c = Leggi_Tasto();
        if (c >= '0' && c <= '9') {
            if (tenute < 2) {
                cifre[tenute++] = static_cast<char>(c);
                outtextxy(x, y, cifre);
            }
        } else if (c == 'N' || c == 'n') {
            return CODICE_NV;
        } else if (c == 'A' || c == 'a') {
            return CODICE_ANT;
        } else if (c == 'P' || c == 'p') {
            return CODICE_POS;
        } else if (c == TASTO_INVIO) {
            // An Enter that slips before any digit must not record a nil score.
            if (tenute == 0) {
                Input_Sound();
                continue;
            }
            int v = 0;
            for (int i = 0; i < tenute; i++)
                v = v * 10 + (cifre[i] - '0');
            *valore = v;
            return 1;
        }
    }
}
