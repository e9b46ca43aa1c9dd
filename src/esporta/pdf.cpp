/*
 * Lays out a championship on A4 pages with Cairo and Pango. A Documento carries the drawing
 * objects and the cursor: a block asks spazio for room, which may move to another column or page,
 * then draws at y and moves y down. scrivi_documento_pdf draws the heading, the standings, the
 * latest and the next round, then the calendar. Team names and results of the rounds come from the
 * global tables squadre, matrice and risultati, which must hold the same championship as the
 * Pubblicazione.
 */
#include "esporta/pdf.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "esporta/colonne.h"
#include "esporta/testo.h"
#include "rules/forma.h"

// The extern declaration in pdf.h gives this constant external linkage; without it, it would be
// local to this file.
const bool pdf_disponibile = true;

// Fontconfig keeps what it loads for the life of the process, as it is made
// to; a sanitizer build is told so, and a program that links the PDF code
// may say more.
extern "C" [[gnu::weak]] const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libcairo\n";
}

namespace {

// A4 in points.
constexpr double PAGINA_W = 595.276, PAGINA_H = 841.89;
constexpr double MARGINE = 40;
constexpr double UTILE = PAGINA_W - 2 * MARGINE;
// 841.89 - 40 - 16 = 785.89, while the page number starts at 793.89, so blocks that end by FONDO
// stay clear of it.
constexpr double FONDO = PAGINA_H - MARGINE - 16;  // the page number below

// Components run from 0 to 1, as cairo_set_source_rgb takes them.
struct Colore {
    double r, g, b;
};
constexpr Colore NERO{0, 0, 0};
constexpr Colore BLU{0, 0, 2.0 / 3};
constexpr Colore GRIGIO{1.0 / 3, 1.0 / 3, 1.0 / 3};
constexpr Colore FASCIA{0.93, 0.93, 0.97};
constexpr Colore EVIDENZA{1, 1, 0.69};

enum Allineamento { SINISTRA, CENTRO, DESTRA };

// State shared by the drawing functions, with lengths in points; y is the top of whatever comes
// next. There is no destructor: scrivi_documento_pdf creates and releases the three Cairo and
// Pango objects.
struct Documento {
    cairo_surface_t* superficie;
    cairo_t* cr;
    PangoLayout* layout;
    std::string nome;
    int pagina = 1;
    double y = MARGINE;
    // The calendar runs in two columns.
    int colonne = 1, colonna = 0;
    double cima = MARGINE;  // where the columns of this page begin

    // With two columns each is (515.276 - 18) / 2 = 248.638 wide, so the second starts at 40 +
    // 266.638 = 306.638 and ends on the right margin.
    double x0() const { return MARGINE + colonna * (larghezza() + 18); }
    double larghezza() const { return colonne == 1 ? UTILE : (UTILE - 18) / 2; }
};

void carattere(Documento* d, double punti, bool grassetto)
{
    PangoFontDescription* f = pango_font_description_from_string("DejaVu Sans");
    // An absolute size is in device units, here points, so it does not depend on the font
    // resolution Pango assumes.
    pango_font_description_set_absolute_size(f, punti * PANGO_SCALE);
    pango_font_description_set_weight(f, grassetto ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(d->layout, f);
    // The layout keeps its own copy of the description, so this one can go.
    pango_font_description_free(f);
}

double misura(Documento* d, const std::string& s, double punti, bool grassetto)
{
    carattere(d, punti, grassetto);
    // The layout is shared, and a width left by an earlier scrivi would wrap the text and give the
    // width of the wrapped lines.
    pango_layout_set_width(d->layout, -1);
    pango_layout_set_text(d->layout, s.c_str(), -1);
    PangoRectangle logico;
    pango_layout_get_extents(d->layout, nullptr, &logico);
    return logico.width / static_cast<double>(PANGO_SCALE);
}

// A text from (x, y), its top; with a width, wrapped to it. Its height.
double scrivi(Documento* d, const std::string& s, double x, double y, double w, Allineamento a, double punti,
              bool grassetto, Colore c)
{
    carattere(d, punti, grassetto);
    pango_layout_set_width(d->layout, static_cast<int>(w * PANGO_SCALE));
    pango_layout_set_wrap(d->layout, PANGO_WRAP_WORD);
    pango_layout_set_alignment(d->layout, a == SINISTRA ? PANGO_ALIGN_LEFT
                                          : a == CENTRO ? PANGO_ALIGN_CENTER
                                                        : PANGO_ALIGN_RIGHT);
    pango_layout_set_text(d->layout, s.c_str(), -1);
    cairo_set_source_rgb(d->cr, c.r, c.g, c.b);
    cairo_move_to(d->cr, x, y);
    pango_cairo_show_layout(d->cr, d->layout);
    PangoRectangle logico;
    // The logical height covers all wrapped lines, so a caller that adds it to y lands below the
    // text however often it broke.
    pango_layout_get_extents(d->layout, nullptr, &logico);
    return logico.height / static_cast<double>(PANGO_SCALE);
}

// Painting covers what is already there, so a band has to be drawn before its text.
void riquadro(Documento* d, double x, double y, double w, double h, Colore c)
{
    cairo_set_source_rgb(d->cr, c.r, c.g, c.b);
    cairo_rectangle(d->cr, x, y, w, h);
    cairo_fill(d->cr);
}

// Drawn when a page is complete, outside the flow: it leaves y alone.
void numero_di_pagina(Documento* d)
{
    scrivi(d, d->nome + " · pagina " + std::to_string(d->pagina), MARGINE, PAGINA_H - MARGINE - 8, UTILE, DESTRA, 7,
           false, GRIGIO);
}

void nuova_pagina(Documento* d)
{
    // The number goes first, because cairo_show_page closes the page and page++ changes the
    // number.
    numero_di_pagina(d);
    cairo_show_page(d->cr);
    d->pagina++;
    // Columns on a following page start at the top margin, not under a title as on the page where
    // the calendar begins.
    d->y = d->cima = MARGINE;
    d->colonna = 0;
}

// Room for a block of height h: the next column, or the next page. A block
// is a heading with its rows, so the two never part.
void spazio(Documento* d, double h)
{
    if (d->y + h <= FONDO)
        return;
    // The next column is taken only if the block fits below cima. With cima at 600, a block of 200
    // would end at 800, past 785.89, and goes to a new page. Blocks are not split here, so h must
    // fit on one page.
    if (d->colonna + 1 < d->colonne && d->cima + h <= FONDO) {
        d->colonna++;
        d->y = d->cima;
        return;
    }
    nuova_pagina(d);
}

void titolo(Documento* d, const std::string& s)
{
    spazio(d, 40);  // and a row or more: every caller measures its block first
    d->y += scrivi(d, s, d->x0(), d->y, d->larghezza(), SINISTRA, 12, true, BLU) + 4;
}

const char* const TITOLI_TOTALE[] = {"Pt", "G", "V", "N", "P", "GF", "GS"};
const char* const TITOLI_LATO[] = {"G", "V", "N", "P", "GF", "GS"};

// Turns all cells into text, then finds the font size, then draws. Widths, headings and cells
// share the index c, so a new column must be added at the same position in v and in testa.
void classifica(Documento* d, const Pubblicazione& p)
{
    // The columns of the CSV table, in its order.
    std::vector<std::vector<std::string>> righe;
    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.classifica[k].r;
        std::vector<std::string> v{std::to_string(k + 1), nome_utf8(r.nome), std::to_string(r.punti)};
        // Position, name and points are in already. Six totals follow, then six fields per side
        // starting from index 1, since the side groups have no Pt heading. With the four closing
        // cells that makes 3 + 6 + 6 + 6 + 4 = 25, the size of testa.
        for (int c = 0; c < 6; c++)
            v.push_back(std::to_string(r.*campi_totale[c].campo));
        for (int c = 1; c < 7; c++)
            v.push_back(std::to_string(r.*campi_casa[c].campo));
        for (int c = 1; c < 7; c++)
            v.push_back(std::to_string(r.*campi_fuori[c].campo));
        v.push_back(con_segno(r.media_inglese));
        v.push_back(std::to_string(p.classifica[k].penalita));
        v.push_back(std::to_string(r.gol_fatti - r.gol_subiti));
        v.push_back(p.forma[k]);
        righe.push_back(v);
    }
    std::vector<std::string> testa{"Pos", "Squadra"};
    for (const char* t : TITOLI_TOTALE)
        testa.push_back(t);
    for (int lato = 0; lato < 2; lato++)
        for (const char* t : TITOLI_LATO)
            testa.push_back(t);
    testa.push_back("M/I");
    testa.push_back("Pen.");
    testa.push_back("DR");
    testa.push_back("Ultime");

    double punti = 8;
    std::vector<double> w;
    // Tries 8 points, then a quarter less each time, until the columns fit in UTILE or the size is
    // down to 5. Cells are measured in bold because highlighted rows are drawn in bold, which is
    // wider.
    for (;; punti -= 0.25) {
        w.assign(testa.size(), 0);
        for (std::size_t c = 0; c < testa.size(); c++) {
            w[c] = misura(d, testa[c], punti, true);
            for (const auto& r : righe)
                w[c] = std::max(w[c], misura(d, r[c], punti, true));
            w[c] += punti * 0.9;
        }
        double somma = 0;
        for (double x : w)
            somma += x;
        if (somma <= UTILE || punti <= 5) {
            // Spare width goes to the team names, so that the table fills the coloured bands. At
            // size 5 the sum may exceed UTILE, and max keeps the column from shrinking.
            w[1] += std::max(0.0, UTILE - somma);
            break;
        }
    }
    double riga = punti * 1.5;
    // Two heading rows, the teams, and 40 for the notes; spazio adds 40 for the title. With 20
    // teams at size 8, riga is 12, alto is 12 * 22 + 40 = 304, and 344 points are asked for.
    double alto = riga * (2 + p.nsquadre) + 40;
    spazio(d, 40 + alto);
    titolo(d, "Classifica alla " + giornata_testo(p.giornata));

    // The groups over their columns, then the columns.
    double x = MARGINE;
    riquadro(d, MARGINE, d->y, UTILE, 2 * riga, BLU);
    // First column of each group: 2 after position and name, 2 + 7 = 9, 9 + 6 = 15. Columns 21 to
    // 24 belong to no group. Changing the title arrays means changing these numbers and the 7 and
    // 6 below.
    std::size_t inizio[3] = {2, 9, 15};
    const char* gruppi[3] = {"TOTALE", "CASA", "FUORI"};
    for (int g = 0; g < 3; g++) {
        double gx = MARGINE, gw = 0;
        for (std::size_t c = 0; c < inizio[g]; c++)
            gx += w[c];
        for (std::size_t c = inizio[g]; c < inizio[g] + (g == 0 ? 7u : 6u); c++)
            gw += w[c];
        scrivi(d, gruppi[g], gx, d->y + riga * 0.2, gw, CENTRO, punti * 0.85, true, {1, 1, 1.0 / 3});
    }
    d->y += riga;
    for (std::size_t c = 0; c < testa.size(); c++) {
        // Names are shifted right by the gap and left-aligned; other cells leave the same gap on
        // their right, which keeps neighbouring columns apart.
        scrivi(d, testa[c], x + (c == 1 ? punti * 0.45 : 0), d->y + riga * 0.2, w[c] - punti * 0.45,
               c == 1 ? SINISTRA : DESTRA, punti, true, {1, 1, 1});
        x += w[c];
    }
    d->y += riga;
    for (int k = 0; k < p.nsquadre; k++) {
        bool evidenziata = p.classifica[k].r.evidenza != 0;
        // A highlight wins over the stripe that odd rows get.
        if (evidenziata || k % 2)
            riquadro(d, MARGINE, d->y, UTILE, riga, evidenziata ? EVIDENZA : FASCIA);
        x = MARGINE;
        for (std::size_t c = 0; c < testa.size(); c++) {
            bool grassetto = evidenziata || c == 2;
            scrivi(d, righe[static_cast<std::size_t>(k)][c], x + (c == 1 ? punti * 0.45 : 0), d->y + riga * 0.2,
                   w[c] - punti * 0.45, c == 1 ? SINISTRA : DESTRA, punti, grassetto, NERO);
            x += w[c];
        }
        d->y += riga;
    }
    riquadro(d, MARGINE, d->y, UTILE, 1, BLU);
    d->y += 5;
    std::string nota = p.criterio == CRITERIO_AVULSA ? regola_spareggi(p.spareggi)
                                                     : std::string("Criterio: ") + etichetta_della_classifica(p);
    // A null result means that there is no penalty note to add.
    if (const char* pen = nota_penalita(p))
        nota += std::string(" ") + pen;
    d->y += scrivi(d, nota, MARGINE, d->y, UTILE, SINISTRA, 7.5, false, GRIGIO) + 2;
    d->y += scrivi(d,
                   "Pt punti · G giocate · V vinte · N pareggiate · P perse · GF goal fatti · GS goal subiti · "
                   "M/I media inglese · Pen. punti tolti per penalità · DR differenza reti · Ultime: le ultime "
                   "cinque partite, dalla più lontana (V vinta, N pareggiata, P persa)",
                   MARGINE, d->y, UTILE, SINISTRA, 7.5, false, GRIGIO) +
            14;
}

constexpr double RIGA_GIORNATA = 11.5;

// Must stay at least as tall as what giornata draws: 22 for the heading, 11.5 a row, one row more
// when a team rests, 10 of gap. Ten matches and no rest give 22 + 115 + 10 = 147.
double altezza_giornata(const Pubblicazione& p, int g)
{
    return 22 + RIGA_GIORNATA * (incontri_per_giornata(p.nsquadre) + (squadra_a_riposo(g, p.nsquadre) >= 0)) + 10;
}

// The size at which every name of the championship is whole in a column
// of the rounds as wide as larghezza.
double misura_dei_nomi(Documento* d, const Pubblicazione& p, double larghezza)
{
    // Two points narrower than the name cells in giornata, so a name that fits here does not wrap
    // there.
    double w_nome = (larghezza - misura(d, "00-00", 8, true) - 10) / 2 - 6;
    double punti = 8;
    for (int k = 0; k < p.nsquadre; k++)
        while (punti > 5 && misura(d, nome_utf8(squadre[k]), punti, true) > w_nome)
            punti -= 0.25;
    return punti;
}

// One round, kept whole: heading, matches, the team resting.
void giornata(Documento* d, const Pubblicazione& p, int g, const std::string& intestazione, bool con_risultati)
{
    int incontri = incontri_per_giornata(p.nsquadre);
    int riposa = squadra_a_riposo(g, p.nsquadre);
    const double riga = RIGA_GIORNATA;
    double w_ris = misura(d, "00-00", 8, true) + 10;
    // Two name cells and the result share the column, with 2 points before the first name and 4
    // between the names; the result ends 6 points before the column's right edge.
    double w_nome = (d->larghezza() - w_ris) / 2 - 4;
    double punti = misura_dei_nomi(d, p, d->larghezza());
    // Has to precede any use of x0() or y, since it may change column or page.
    spazio(d, altezza_giornata(p, g));
    d->y += scrivi(d, intestazione, d->x0(), d->y, d->larghezza(), SINISTRA, 9.5, true, BLU) + 3;
    for (int m = 0; m < incontri; m++) {
        bool evidenziata = incontro_evidenziato(p, g, m);
        if (evidenziata || m % 2)
            riquadro(d, d->x0(), d->y, d->larghezza(), riga, evidenziata ? EVIDENZA : FASCIA);
        double x = d->x0() + 2;
        scrivi(d, nome_utf8(matrice[g][m][0]), x, d->y + 1.5, w_nome, SINISTRA, punti, evidenziata, NERO);
        scrivi(d, nome_utf8(matrice[g][m][1]), x + w_nome + 4, d->y + 1.5, w_nome, SINISTRA, punti, evidenziata, NERO);
        // The next round is drawn with this cell empty, whatever its entry in risultati holds.
        std::string r = con_risultati ? in_utf8(risultato_mostrato(risultati[g][m]), LUNG_RISULTATO) : "";
        scrivi(d, r, x + 2 * w_nome + 4, d->y + 1.5, w_ris - 4, DESTRA, punti, true, NERO);
        d->y += riga;
    }
    // A negative index means that no team rests; altezza_giornata counts the extra row by the same
    // test.
    if (riposa >= 0) {
        scrivi(d, "Riposa: " + nome_utf8(squadre[riposa]), d->x0() + 2, d->y + 1.5, d->larghezza(), SINISTRA, punti,
               false, GRIGIO);
        d->y += riga;
    }
    d->y += 10;
}

// Asks for no room, so it relies on being the first block of the first page.
void testata(Documento* d, const Pubblicazione& p)
{
    d->y += scrivi(d, "Campionato " + d->nome, MARGINE, d->y, UTILE, SINISTRA, 18, true, BLU) + 2;
    std::string s = std::to_string(p.nsquadre) + (p.nsquadre == 1 ? " squadra" : " squadre") + " · " +
                    std::to_string(p.punti_vittoria) + " punti per vittoria · " + std::to_string(p.giornate_totali) +
                    " giornate, " + std::to_string(p.giornate_definite) + " in calendario, " +
                    std::to_string(p.giornate_giocate) + " giocate";
    d->y += scrivi(d, s, MARGINE, d->y, UTILE, SINISTRA, 9, false, GRIGIO) + 16;
}

// Cairo's output callback. A short write becomes an error that the surface remembers, to be read
// at the end. The stream is buffered and neither flushed nor closed here, so a failure on closing
// is the caller's to notice.
cairo_status_t scrivi_flusso(void* f, const unsigned char* dati, unsigned int n)
{
    return std::fwrite(dati, 1, n, static_cast<std::FILE*>(f)) == n ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool scrivi_documento_pdf(std::FILE* f, const Pubblicazione& p)
{
    Documento d;
    d.nome = in_utf8(p.nome, LUNG_FILE);
    d.superficie = cairo_pdf_surface_create_for_stream(scrivi_flusso, f, PAGINA_W, PAGINA_H);
    std::string quando = data_iso(p.aggiornamento);
    // Without a creation date of its own, Cairo would write the current time.
    cairo_pdf_surface_set_metadata(d.superficie, CAIRO_PDF_METADATA_CREATE_DATE, quando.c_str());
    cairo_pdf_surface_set_metadata(d.superficie, CAIRO_PDF_METADATA_MOD_DATE, quando.c_str());
    cairo_pdf_surface_set_metadata(d.superficie, CAIRO_PDF_METADATA_TITLE, ("Campionato " + d.nome).c_str());
    cairo_pdf_surface_set_metadata(d.superficie, CAIRO_PDF_METADATA_CREATOR, "ligar-esporta " LIGAR_VERSIONE);
    d.cr = cairo_create(d.superficie);
    d.layout = pango_cairo_create_layout(d.cr);

    testata(&d, p);
    classifica(&d, p);
    // Either can be -1, and its block is then left out.
    int fatta = giornata_dei_risultati(p), prossima = giornata_seguente(p);
    if (fatta >= 0)
        giornata(&d, p, fatta, "Risultati della " + giornata_testo(fatta + 1), true);
    if (prossima >= 0)
        giornata(&d, p, prossima, "Prossimo turno: " + giornata_testo(prossima + 1), false);
    if (p.giornate_definite > 0) {
        int prima = 0;
        // Ends because giornate_definite > 0 promises a defined round; without the test above it
        // could run past the calendar.
        while (!giornata_definita(prima))
            prima++;
        // Reserves the title and the first round together, so that the title does not stay alone
        // at the foot of a page.
        spazio(&d, 40 + altezza_giornata(p, prima));
        titolo(&d, "Calendario");
        // Two columns, unless the names would have to be too small in them.
        d.colonne = misura_dei_nomi(&d, p, (UTILE - 18) / 2) >= 7 ? 2 : 1;
        d.cima = d.y;
        for (int k = 0; k < p.giornate_totali; k++)
            if (giornata_definita(k))
                giornata(&d, p, k, giornata_testo(k + 1), true);
    }
    numero_di_pagina(&d);

    g_object_unref(d.layout);
    cairo_destroy(d.cr);
    // Finishing writes the last page and the end of the file through scrivi_flusso, so the status
    // must be read after it, and before the surface is destroyed.
    cairo_surface_finish(d.superficie);
    bool ok = cairo_surface_status(d.superficie) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(d.superficie);
    return ok;
}
