/*
 * Draws boxes and text into an RGB buffer and hands it to the PNG writer. Text becomes glyph
 * numbers in segni, then pen positions in penna, and scrivi_testo blends each glyph's coverage,
 * kept by segno, over the pixels already there. Measuring and drawing share segni and penna, so a
 * measured width agrees with what is drawn. Positions are integers in 1/64 of a pixel, and floats
 * serve only to rasterise. prepara_tela must size the picture before anything is drawn.
 */
#include "esporta/tela.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "esporta/stb.h"
#include "platform/cp437.h"

// The font files as bytes; the rasteriser reads them again for each glyph, so they must last as
// long as the program.
extern const unsigned char dejavu_sans[];
extern const unsigned char dejavu_sans_grassetto[];

namespace {

// ascent, descent and em are in font units; descent is negative below the baseline.
struct Carattere {
    stbtt_fontinfo info;
    int ascent, descent, em;
};

// A glyph's coverage at one size and one quarter of a pixel.
struct Segno {
    std::vector<uint8_t> copertura;
    int w = 0, h = 0, x0 = 0, y0 = 0;
};

// Each weight is set up at its first use. peso is the index, so the two weights must stay 0 and 1.
Carattere* carattere(Peso peso)
{
    static Carattere c[2];
    static bool pronto[2];
    if (!pronto[peso]) {
        stb::font_init(&c[peso].info, peso == GRASSETTO ? dejavu_sans_grassetto : dejavu_sans);
        stb::metrics(&c[peso].info, &c[peso].ascent, &c[peso].descent, &c[peso].em);
        pronto[peso] = true;
    }
    return &c[peso];
}

// Rasterises a glyph once for each weight, size and quarter, then returns the kept one. The
// reference stays good while others are added, because a map does not move its elements.
const Segno& segno(Peso peso, int px, int g, int quarto)
{
    static std::map<std::tuple<int, int, int, int>, Segno> fatti;
    auto chiave = std::make_tuple(static_cast<int>(peso), px, g, quarto);
    auto it = fatti.find(chiave);
    if (it != fatti.end())
        return it->second;
    Carattere* c = carattere(peso);
    Segno s;
    // px / em and a multiple of a quarter: both exact in any float arithmetic.
    float scala = static_cast<float>(px) / static_cast<float>(c->em);
    unsigned char* b = stb::bitmap(&c->info, scala, static_cast<float>(quarto) / 4.0f, g, &s.w, &s.h, &s.x0, &s.y0);
    if (b) {
        s.copertura.assign(b, b + static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h));
        stb::free_bitmap(b);
    } else {
        // No ink, as for a space: an empty box makes scrivi_testo draw nothing, while the pen
        // still advances.
        s.w = s.h = 0;
    }
    return fatti.emplace(chiave, std::move(s)).first->second;
}

// Font units to 1/64 of a pixel, rounded to nearest.
long in_sessantaquattresimi(long unita, int px, int em) { return (unita * px * 64 * 2 + em) / (2L * em); }

// A character the font lacks becomes glyph 0, which is what ha_segni looks for.
std::vector<int> segni(Carattere* c, const std::string& utf8)
{
    std::vector<int> g;
    for (char32_t cp : plat::utf8_codepoints(utf8))
        g.push_back(stb::glyph(&c->info, static_cast<int>(cp)));
    return g;
}

// The pen's place before each glyph, and after the last, in 1/64 px.
std::vector<long> penna(Carattere* c, int px, const std::vector<int>& g)
{
    std::vector<long> x(g.size() + 1, 0);
    long unita = 0;
    for (std::size_t i = 0; i < g.size(); i++) {
        // Converted from the running total in font units, so that rounding does not add up along
        // the text. With an em of 2048, 1000 units at 16 px give 500, which is 7.8125 px.
        x[i] = in_sessantaquattresimi(unita, px, c->em);
        unita += stb::advance(&c->info, g[i]);
        if (i + 1 < g.size())
            unita += stb::kerning(&c->info, g[i], g[i + 1]);
    }
    x[g.size()] = in_sessantaquattresimi(unita, px, c->em);
    return x;
}

// Coverage 0 keeps sotto and 255 gives sopra; the 127 rounds to nearest. Black over white at 128
// gives (255 * 127 + 127) / 255 = 127.
uint8_t mescola(uint8_t sotto, uint8_t sopra, int a)
{
    return static_cast<uint8_t>((sotto * (255 - a) + sopra * a + 127) / 255);
}

}  // namespace

void prepara_tela(Tela* t, int w, int h, Colore sfondo)
{
    t->w = w;
    t->h = h;
    t->rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
    // Needs w, h and the buffer already set, since riempi clips to them.
    riempi(t, 0, 0, w, h, sfondo);
}

void riempi(Tela* t, int x, int y, int w, int h, Colore c)
{
    // The box is cut to the picture: with x -5 and w 20 the columns painted are 0 to 14 at most.
    int x1 = std::min(t->w, x + w), y1 = std::min(t->h, y + h);
    for (int yy = std::max(0, y); yy < y1; yy++) {
        uint8_t* p = &t->rgb[(static_cast<std::size_t>(yy) * static_cast<std::size_t>(t->w) +
                              static_cast<std::size_t>(std::max(0, x))) *
                             3];
        for (int xx = std::max(0, x); xx < x1; xx++) {
            *p++ = c.r;
            *p++ = c.g;
            *p++ = c.b;
        }
    }
}

int larghezza_testo(Peso peso, int px, const std::string& utf8)
{
    Carattere* c = carattere(peso);
    long fine = penna(c, px, segni(c, utf8)).back();
    // Rounded up: 500/64 takes 8 pixels.
    return static_cast<int>((fine + 63) / 64);
}

bool ha_segni(Peso peso, const std::string& utf8)
{
    for (int g : segni(carattere(peso), utf8))
        if (g == 0)
            return false;
    return true;
}

int ascesa(Peso peso, int px)
{
    Carattere* c = carattere(peso);
    return static_cast<int>((in_sessantaquattresimi(c->ascent, px, c->em) + 63) / 64);
}

int discesa(Peso peso, int px)
{
    Carattere* c = carattere(peso);
    // The sign is turned so that the depth below the baseline comes out positive.
    return static_cast<int>((in_sessantaquattresimi(-c->descent, px, c->em) + 63) / 64);
}

void scrivi_testo(Tela* t, Peso peso, int px, int x, int y, const std::string& utf8, Colore colore)
{
    Carattere* c = carattere(peso);
    std::vector<int> g = segni(c, utf8);
    std::vector<long> pen = penna(c, px, g);
    for (std::size_t i = 0; i < g.size(); i++) {
        // A quarter is 16/64, so adding 8 rounds to the nearest one. A pen at 60 becomes 68:
        // quarter 0 of the next pixel.
        long p = pen[i] + 8;  // to the nearest quarter
        const Segno& s = segno(peso, px, g[i], static_cast<int>((p / 16) % 4));
        // x0 and y0 place the glyph's box relative to the pen and the baseline; y0 is usually
        // negative, as rows grow downwards.
        int gx = x + static_cast<int>(p / 64) + s.x0, gy = y + s.y0;
        for (int r = 0; r < s.h; r++) {
            int yy = gy + r;
            if (yy < 0 || yy >= t->h)
                continue;
            for (int k = 0; k < s.w; k++) {
                int xx = gx + k;
                int a = s.copertura[static_cast<std::size_t>(r * s.w + k)];
                // Pixels outside the picture are skipped one by one, so text may run over an edge.
                if (xx < 0 || xx >= t->w || a == 0)
                    continue;
                uint8_t* d = &t->rgb[(static_cast<std::size_t>(yy) * static_cast<std::size_t>(t->w) +
                                      static_cast<std::size_t>(xx)) *
                                     3];
                d[0] = mescola(d[0], colore.r, a);
                d[1] = mescola(d[1], colore.g, a);
                d[2] = mescola(d[2], colore.b, a);
            }
        }
    }
}

bool scrivi_png(std::FILE* f, const Tela& t)
{
    struct Flusso {
        std::FILE* f;
        bool ok;
    } flusso{f, true};
    // The PNG writer's callback cannot return a failure, so a short write is remembered in flusso.
    auto scrivi = [](void* contesto, void* dati, int n) {
        auto* fl = static_cast<Flusso*>(contesto);
        if (std::fwrite(dati, 1, static_cast<std::size_t>(n), fl->f) != static_cast<std::size_t>(n))
            fl->ok = false;
    };
    // flusso.ok has its final value only after write_png returns, hence the order of the two
    // tests.
    return stb::write_png(scrivi, &flusso, t.w, t.h, t.rgb.data()) && flusso.ok;
}
