// A picture drawn for sharing: RGB pixels, filled boxes and anti-aliased
// text in DejaVu Sans, which the programs carry inside themselves. Every
// position and width is a whole number, and glyphs are rasterised at a
// quarter of a pixel, so that the same picture comes out as the same bytes
// whatever the machine.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Colore {
    uint8_t r, g, b;
};

enum Peso { NORMALE, GRASSETTO };

struct Tela {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
};

void prepara_tela(Tela* t, int w, int h, Colore sfondo);
void riempi(Tela* t, int x, int y, int w, int h, Colore c);

// A text of utf8 at px pixels to the em: its advance, rounded up to a pixel.
int larghezza_testo(Peso peso, int px, const std::string& utf8);
// Whether the font has a glyph for every character of utf8.
bool ha_segni(Peso peso, const std::string& utf8);
// Above and below the baseline, in whole pixels.
int ascesa(Peso peso, int px);
int discesa(Peso peso, int px);
// Drawn with its baseline at y, beginning at x.
void scrivi_testo(Tela* t, Peso peso, int px, int x, int y, const std::string& utf8, Colore c);

// As PNG; false when the stream refused it.
bool scrivi_png(std::FILE* f, const Tela& t);
