// Pictures ready to share, 1080 pixels wide: the standings, or a matchday's
// results with the next matches. The text's size is the largest that lets
// every name and figure be whole in its place.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "esporta/pubblicazione.h"
#include "esporta/tela.h"

constexpr int LARGHEZZA_IMMAGINE = 1080;

enum QualeImmagine { IMMAGINE_CLASSIFICA, IMMAGINE_RISULTATI };

// A text as drawn, with the room it was given: from x, larghezza pixels.
struct Scritta {
    std::string testo;  // UTF-8
    Peso peso;
    int px;
    int x, y, larghezza;
};

struct Immagine {
    Tela tela;
    std::vector<Scritta> scritte;
};

void disegna_immagine(const Pubblicazione& p, int quale, Immagine* im);
// Drawn and written as PNG; false when the stream refused it.
bool scrivi_immagine_png(std::FILE* f, const Pubblicazione& p, int quale);
