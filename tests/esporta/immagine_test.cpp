// The pictures to share: every text whole in the room it was given, as
// another text engine (Pango, on the same font file) measures it; the
// same bytes as stored, in every build; a glyph for every letter a name
// can hold. The A4 document: its text, as pdftotext reads it, holds every
// team and figure of the CSV tables, each round's heading on the page of
// its matches; the same date gives the same bytes.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "esporta/immagine.h"
#include "esporta/testo.h"
#include "files/file_campionato.h"
#include "platform/cp437.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/cartella.h"
#include "support/ligar_esporta.h"

// Fontconfig and Pango keep their caches for the life of the process, as
// they are made to; what they keep is theirs, not a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libcairo\n";
}

namespace {

using prova::esporta;
using prova::leggi_file;

// Names as long as the files allow, wide letters and every accent.
const char* const NOMI[20] = {
    "WWWWWWWWWWWWWWWWWWWW",
    "Città di Castello",
    "Virtus Entella",
    "Pro Vercelli 1892",
    "Forlì",
    "Sant'Antonio Abate",
    "Perù Unità",
    "Cantù Sportiva",
    "Maglie è più bella",
    "Olbia Calcio",
    "Ñoño Ämbrà Çüé ÿ",
    "Treviso",
    "Lumezzane",
    "Giulianova",
    "Pescara",
    "Mmmmmmmmmmmmmmmmmmmm",
    "Casalpusterlengo FC",
    "Bra",
    "Fano Alma Juventus",
    "Sorrento 1945",
};

// 20 teams, the first leg by the circle method and the program's mirror,
// scores of the first giocate rounds from a fixed sequence; Forlì highlighted.
void venti(int giocate)
{
    const int n = 20, pv = 3;
    azzera_memoria_programma();
    iniz();
    for (int k = 0; k < n; k++) {
        std::strncpy(squadre[k], plat::utf8_to_cp437(NOMI[k]).c_str(), LUNG_NOME - 1);
        std::strcpy(record[k].nome, squadre[k]);
    }
    record[4].evidenza = 1;
    std::strcpy(squ_vis, squadre[4]);
    int giro[n];
    for (int k = 0; k < n; k++)
        giro[k] = k;
    for (int g = 0; g < n - 1; g++) {
        for (int m = 0; m < n / 2; m++) {
            std::strcpy(matrice[g][m][g % 2], squadre[giro[m]]);
            std::strcpy(matrice[g][m][1 - g % 2], squadre[giro[n - 1 - m]]);
        }
        int ultimo = giro[n - 1];
        for (int k = n - 1; k > 1; k--)
            giro[k] = giro[k - 1];
        giro[1] = ultimo;
    }
    compila_ritorno(n);
    unsigned seme = 7;
    for (int g = 0; g < giocate; g++) {
        for (int m = 0; m < n / 2; m++) {
            seme = seme * 1103515245u + 12345u;
            int h = static_cast<int>(seme >> 16) % 5, a = static_cast<int>(seme >> 20) % 4;
            if (g == giocate - 1 && m == 3) {
                std::strcpy(risultati[g][m], MARCA_POS);
                continue;
            }
            scrivi_risultato(risultati[g][m], h, a);
            conta_risultato(trova_squadra(matrice[g][m][0], n), trova_squadra(matrice[g][m][1], n), h, a, pv);
        }
    }
    ASSERT_EQ(salva_campionato("venti", n, 38, pv), CAMPIONATO_OK);
}

// Pango on the very file the programs carry, with no hinting of metrics.
class Misuratore {
public:
    Misuratore()
    {
        FcConfig* c = FcConfigCreate();
        EXPECT_TRUE(FcConfigAppFontAddFile(c, reinterpret_cast<const FcChar8*>(LIGAR_FONT_DEJAVU)));
        EXPECT_TRUE(FcConfigAppFontAddFile(c, reinterpret_cast<const FcChar8*>(LIGAR_FONT_DEJAVU_BOLD)));
        mappa_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(mappa_), c);
        FcConfigDestroy(c);
        contesto_ = pango_font_map_create_context(mappa_);
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(contesto_, o);
        cairo_font_options_destroy(o);
        pango_context_set_round_glyph_positions(contesto_, FALSE);
    }
    ~Misuratore()
    {
        g_object_unref(contesto_);
        g_object_unref(mappa_);
    }
    // The logical width in pixels, and the family Pango really used.
    double larghezza(const std::string& testo, Peso peso, int px, std::string* famiglia)
    {
        PangoLayout* l = pango_layout_new(contesto_);
        PangoFontDescription* d = pango_font_description_from_string("DejaVu Sans");
        pango_font_description_set_weight(d, peso == GRASSETTO ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(d, px * PANGO_SCALE);
        pango_layout_set_font_description(l, d);
        pango_layout_set_text(l, testo.c_str(), -1);
        PangoFont* f = pango_context_load_font(contesto_, d);
        PangoFontDescription* vero = pango_font_describe(f);
        *famiglia = pango_font_description_get_family(vero);
        pango_font_description_free(vero);
        g_object_unref(f);
        PangoRectangle logico;
        pango_layout_get_extents(l, nullptr, &logico);
        pango_font_description_free(d);
        g_object_unref(l);
        return logico.width / static_cast<double>(PANGO_SCALE);
    }

private:
    PangoFontMap* mappa_;
    PangoContext* contesto_;
};

Pubblicazione pubblicazione;

const Pubblicazione& prepara(const char* nome, int giornata)
{
    int16_t ns, ng, pv;
    char caricato[LUNG_FILE], nome_file[LUNG_NOME_FILE];
    int esito = carica_campionato(nome, &ns, &ng, &pv, caricato, nome_file);
    char perche[LUNG_NOME_FILE + 32] = "";
    testo_esito(esito, nome_file, perche, sizeof perche);
    EXPECT_EQ(esito, CAMPIONATO_OK) << plat::cp437_to_utf8(perche);
    EXPECT_EQ(prepara_pubblicazione(caricato, ns, ng, pv, CRITERIO_AVULSA, giornata, SPAREGGI_ITALIANI, nullptr,
                                    &pubblicazione),
              PREPARAZIONE_OK);
    return pubblicazione;
}

void esempio()
{
    for (const char* e : {".rsl", ".cal", ".rec"})
        std::filesystem::copy_file(std::string(LIGAR_SOURCE_DIR) + "/data/esempio/esempio" + e,
                                   std::string("esempio") + e);
}

TEST(Immagine, EveryTextWholeInItsRoomAsPangoMeasuresIt)
{
    prova::CartellaTemporanea qui;
    esempio();
    venti(12);
    Misuratore pango;
    struct Caso {
        const char* nome;
        int giornata, quale;
    };
    const Caso casi[] = {{"esempio", 0, IMMAGINE_CLASSIFICA}, {"esempio", 0, IMMAGINE_RISULTATI},
                         {"venti", 0, IMMAGINE_CLASSIFICA},   {"venti", 0, IMMAGINE_RISULTATI},
                         {"venti", 5, IMMAGINE_CLASSIFICA},   {"venti", 5, IMMAGINE_RISULTATI}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(c.giornata) + " " + std::to_string(c.quale));
        Immagine im;
        const Pubblicazione& p = prepara(c.nome, c.giornata);
        disegna_immagine(p, c.quale, &im);
        EXPECT_EQ(im.tela.w, LARGHEZZA_IMMAGINE);
        std::vector<std::string> nomi_visti;
        for (const Scritta& s : im.scritte) {
            SCOPED_TRACE(s.testo);
            std::string famiglia;
            double w = pango.larghezza(s.testo, s.peso, s.px, &famiglia);
            EXPECT_EQ(famiglia, "DejaVu Sans");
            EXPECT_LE(w, s.larghezza);
            EXPECT_NEAR(w, larghezza_testo(s.peso, s.px, s.testo), 1.0 + w / 500);  // rounding, over a long line
            EXPECT_GE(s.x, 0);
            EXPECT_LE(s.x + s.larghezza, LARGHEZZA_IMMAGINE);
            EXPECT_LT(s.y, im.tela.h);
            EXPECT_GE(s.px, 16) << "too small to read on a phone";
            nomi_visti.push_back(s.testo);
        }
        // Every team is there, whole, in its accents.
        for (int k = 0; k < p.nsquadre; k++) {
            std::string nome = plat::cp437_to_utf8(squadre[k]);
            EXPECT_NE(std::find(nomi_visti.begin(), nomi_visti.end(), nome), nomi_visti.end()) << nome;
        }
    }
}

// FNV-1a, 64 bits.
uint64_t impronta(const std::string& s)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// The bytes are the picture: any change of drawing or layout shows here, and
// a build whose arithmetic differs (compiler flags, sanitizers) too. When the
// picture is meant to change, look at it and store the new figure.
TEST(Immagine, SameBytesInEveryBuild)
{
    prova::CartellaTemporanea qui;
    esempio();
    venti(12);
    struct Caso {
        std::vector<std::string> argomenti;
        int altezza;
        uint64_t impronta;
    };
    const Caso casi[] = {
        {{"esempio", "-f", "png", "-o", "a.png"}, 833, 0x8fa347e3939fdd1f},
        {{"esempio", "-f", "png", "-t", "risultati", "-o", "a.png"}, 829, 0x30656b05abed2d68},
        {{"venti", "-f", "png", "-o", "a.png"}, 1085, 0xd4266f0ba2725722},
        {{"venti", "-f", "png", "--zone", "promozione:1-2,playoff:3-6,playout:15-16,retrocessione:17-20", "-o",
          "a.png"},
         1118,
         0x7a2452bcde3f9018},
        {{"venti", "-f", "png", "-t", "risultati", "-g", "5", "-o", "a.png"}, 1041, 0x4641ba8727a4d569},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.argomenti[0] + " " + c.argomenti[3] + " " + c.argomenti[4]);
        auto e = esporta(c.argomenti);
        ASSERT_EQ(e.stato, 0) << e.errori;
        std::string png = leggi_file("a.png");
        if (const char* dove = std::getenv("LIGAR_IMMAGINI"))
            prova::scrivi_file(std::string(dove) + "/" + std::to_string(&c - casi) + ".png", png);
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        auto be32 = [&](size_t o) {
            return static_cast<int>(
                static_cast<unsigned char>(png[o]) << 24 | static_cast<unsigned char>(png[o + 1]) << 16 |
                static_cast<unsigned char>(png[o + 2]) << 8 | static_cast<unsigned char>(png[o + 3]));
        };
        EXPECT_EQ(be32(16), LARGHEZZA_IMMAGINE);
        EXPECT_EQ(be32(20), c.altezza);
        EXPECT_EQ(impronta(png), c.impronta) << std::hex << impronta(png);
    }
}

TEST(Immagine, AGlyphForEveryLetterANameCanHold)
{
    std::string lettere;
    for (int c = 0x20; c < 0x7F; c++)
        lettere += static_cast<char>(c);
    for (int c = 0x80; c <= 0xA8; c++)  // the accented letters, ª º and ¿
        lettere += static_cast<char>(c);
    std::string utf8 = plat::cp437_to_utf8(lettere);
    EXPECT_TRUE(ha_segni(NORMALE, utf8));
    EXPECT_TRUE(ha_segni(GRASSETTO, utf8));
    EXPECT_TRUE(ha_segni(NORMALE, "°ª–"));
    EXPECT_FALSE(ha_segni(NORMALE, "中"));  // not in the font: the check can fail
}

}  // namespace

namespace {

std::vector<std::string> parole(const std::string& riga)
{
    std::istringstream in(riga);
    std::vector<std::string> v;
    for (std::string w; in >> w;)
        v.push_back(w);
    return v;
}

// Whether the words of cerca come one after the other in some line of testo.
bool in_fila(const std::string& testo, const std::vector<std::string>& cerca)
{
    std::istringstream in(testo);
    for (std::string riga; std::getline(in, riga);) {
        std::vector<std::string> w = parole(riga);
        for (std::size_t i = 0; i + cerca.size() <= w.size(); i++)
            if (std::equal(cerca.begin(), cerca.end(), w.begin() + static_cast<long>(i)))
                return true;
    }
    return false;
}

std::vector<std::string> di_seguito(std::initializer_list<std::string> campi)
{
    std::vector<std::string> v;
    for (const std::string& c : campi)
        for (const std::string& w : parole(c))
            v.push_back(w);
    return v;
}

std::string testo_pdf(const std::string& pdf, int pagina = 0)
{
    std::vector<std::string> a{"-layout", "-enc", "UTF-8"};
    if (pagina > 0)
        a.insert(a.end(), {"-f", std::to_string(pagina), "-l", std::to_string(pagina)});
    a.insert(a.end(), {pdf, "-"});
    auto e = prova::esegui_comando("/usr/bin/pdftotext", a);
    EXPECT_EQ(e.stato, 0) << e.errori;
    return e.uscita;
}

TEST(Documento, HoldsEveryTeamAndFigureOfTheCsvWithEachRoundOnThePageOfItsHeading)
{
    prova::CartellaTemporanea qui;
    esempio();
    venti(30);
    for (std::string nome : {"esempio", "venti"}) {
        SCOPED_TRACE(nome);
        auto e = esporta({nome, "-f", "pdf", "-o", nome + ".pdf"});
        ASSERT_EQ(e.stato, 0) << e.errori;
        if (const char* dove = std::getenv("LIGAR_IMMAGINI"))
            prova::scrivi_file(std::string(dove) + "/" + nome + ".pdf", leggi_file(nome + ".pdf"));
        std::string tutto = testo_pdf(nome + ".pdf");
        auto classifica = prova::leggi_csv(esporta({nome, "-f", "csv"}).uscita);
        ASSERT_GT(classifica.size(), 8u);
        for (std::size_t r = 1; r < classifica.size(); r++) {
            std::vector<std::string> riga;
            for (const std::string& c : classifica[r])
                for (const std::string& w : parole(c))
                    riga.push_back(w);
            EXPECT_TRUE(in_fila(tutto, riga)) << classifica[r][1];
        }
        auto calendario = prova::leggi_csv(esporta({nome, "-f", "csv", "-t", "calendario"}).uscita);
        ASSERT_GT(calendario.size(), 4u);
        auto info = prova::esegui_comando("/usr/bin/pdfinfo", {nome + ".pdf"});
        std::size_t dove = info.uscita.find("Pages:");
        ASSERT_NE(dove, std::string::npos) << info.errori;
        int pagine = std::stoi(info.uscita.substr(dove + 6));
        EXPECT_GE(pagine, nome == "venti" ? 4 : 1);
        std::vector<std::string> pagina(static_cast<std::size_t>(pagine) + 1);
        for (int k = 1; k <= pagine; k++)
            pagina[static_cast<std::size_t>(k)] = testo_pdf(nome + ".pdf", k);
        // Each round: on one page, its heading and every one of its matches.
        std::size_t r = 1;
        while (r < calendario.size()) {
            const std::string g = calendario[r][0];
            bool trovata = false;
            std::size_t fine = r;
            while (fine < calendario.size() && calendario[fine][0] == g)
                fine++;
            for (int k = 1; k <= pagine && !trovata; k++) {
                const std::string& t = pagina[static_cast<std::size_t>(k)];
                bool tutte = in_fila(t, parole(giornata_testo(std::stoi(g))));
                // A match with a result reads as one row; without one,
                // pdftotext may set a long name on a line of its own.
                for (std::size_t m = r; m < fine && tutte; m++)
                    tutte = calendario[m][4].empty()
                                ? in_fila(t, parole(calendario[m][2])) && in_fila(t, parole(calendario[m][3]))
                                : in_fila(t, di_seguito({calendario[m][2], calendario[m][3], calendario[m][4]}));
                trovata = tutte;
            }
            EXPECT_TRUE(trovata) << "round " << g;
            r = fine;
        }
    }
}

TEST(Documento, TheSameDateGivesTheSameBytes)
{
    prova::CartellaTemporanea qui;
    esempio();
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    setenv("TZ", "UTC", 1);  // the document's date is the page's, in local time
    auto a = esporta({"esempio", "-f", "pdf", "-o", "a.pdf"});
    auto b = esporta({"esempio", "-f", "pdf", "-o", "b.pdf"});
    unsetenv("SOURCE_DATE_EPOCH");
    unsetenv("TZ");
    ASSERT_EQ(a.stato, 0) << a.errori;
    ASSERT_EQ(b.stato, 0) << b.errori;
    std::string pdf = leggi_file("a.pdf");
    EXPECT_EQ(pdf, leggi_file("b.pdf"));
    EXPECT_NE(pdf.find("/CreationDate (20231114221320+00'00)"), std::string::npos);
    auto info = prova::esegui_comando("/usr/bin/pdfinfo", {"a.pdf"});
    EXPECT_NE(info.uscita.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << info.uscita;
}

}  // namespace
