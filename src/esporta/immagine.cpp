/*
 * Builds the standings picture or the results picture in two passes: the layout functions queue
 * boxes and texts in a Bozza, then dipingi paints them on the canvas. Sizes come from measuring
 * the real texts and stepping down until they fit the width. The Bozza's y runs down the page:
 * testata sets it, the functions after it move it on, chiusura adds the bottom band, and the final
 * value is the canvas's height. So testata must come first and chiusura last. disegna_immagine
 * also hands back the queued texts with the room each was given.
 */
#include "esporta/immagine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "esporta/colonne.h"
#include "esporta/testo.h"
#include "rules/forma.h"

namespace {

// The program's own colours.
constexpr Colore BLU{0x00, 0x00, 0xAA};
constexpr Colore GIALLO{0xFF, 0xFF, 0x55};
constexpr Colore BIANCO{0xFF, 0xFF, 0xFF};
constexpr Colore NERO{0x00, 0x00, 0x00};
constexpr Colore GRIGIO{0x55, 0x55, 0x55};
constexpr Colore RIGA_PARI{0xEC, 0xEC, 0xF6};
constexpr Colore EVIDENZA{0xFF, 0xFF, 0xB0};
constexpr Colore GRIGIO_CHIARO{0xAA, 0xAA, 0xAA};

constexpr int W = LARGHEZZA_IMMAGINE;
constexpr int MARGINE = 44;
constexpr int UTILE = W - 2 * MARGINE;

enum Allineamento { SINISTRA, CENTRO, DESTRA };

struct Rettangolo {
    int x, y, w, h;
    Colore c;
};

struct Testo {
    Scritta s;
    Colore c;
    Allineamento a;
};

// What goes on the picture, gathered first: its height is known only at the end.
struct Bozza {
    // Painted in the order queued and before the texts, so a later box covers an earlier one: a
    // row's background has to be queued before its zone band and its result boxes.
    std::vector<Rettangolo> rettangoli;
    std::vector<Testo> testi;
    // The first free row of pixels; when the layout is over, the picture's height.
    int y = 0;

    void box(int x, int yy, int w, int h, Colore c) { rettangoli.push_back({x, yy, w, h, c}); }
    // base is the baseline, kept as the Scritta's y. larghezza is the room dipingi aligns the text
    // in; nothing here cuts or shrinks, so the caller picks the px.
    void scrivi(const std::string& s, Peso peso, int px, int x, int base, int larghezza, Colore c, Allineamento a)
    {
        testi.push_back({{s, peso, px, x, base, larghezza}, c, a});
    }
};

// The largest size, from massimo down, at which a text fits in larghezza.
int misura_per(const std::string& s, Peso peso, int massimo, int larghezza)
{
    int px = massimo;
    // The floor is 8: a text still too wide there gets 8 all the same.
    while (px > 8 && larghezza_testo(peso, px, s) > larghezza)
        px--;
    return px;
}

// The championship's name and what the picture shows, on the program's blue.
void testata(Bozza* b, const Pubblicazione& p, const std::string& sottotitolo)
{
    std::string nome = in_utf8(p.nome, LUNG_FILE);
    int px_nome = misura_per(nome, GRASSETTO, 52, UTILE);
    int px_sotto = misura_per(sottotitolo, NORMALE, 32, UTILE);
    // From the top: 36 of space, the name, 14 of gap, the subtitle with its descenders, 30 of
    // space. The baselines below add up the same terms, so a change here must be made there too.
    int h = 36 + ascesa(GRASSETTO, px_nome) + 14 + ascesa(NORMALE, px_sotto) + discesa(NORMALE, px_sotto) + 30;
    b->box(0, 0, W, h, BLU);
    int base = 36 + ascesa(GRASSETTO, px_nome);
    b->scrivi(nome, GRASSETTO, px_nome, MARGINE, base, UTILE, GIALLO, SINISTRA);
    base += 14 + ascesa(NORMALE, px_sotto);
    b->scrivi(sottotitolo, NORMALE, px_sotto, MARGINE, base, UTILE, BIANCO, SINISTRA);
    // Set outright, not added to: the header takes the top of the page and the content starts 28
    // pixels under it.
    b->y = h + 28;
}

// A note under the table, in as many lines as it takes.
void chiusura(Bozza* b, const std::string& nota)
{
    const int px = 22;
    std::string riga;
    std::size_t i = 0;
    while (i < nota.size()) {
        std::size_t spazio = nota.find(' ', i);
        std::string parola = nota.substr(i, spazio == std::string::npos ? std::string::npos : spazio - i);
        i = spazio == std::string::npos ? nota.size() : spazio + 1;
        std::string piu = riga.empty() ? parola : riga + " " + parola;
        // A word wider than the line by itself is not broken: with riga empty it is taken as it
        // is.
        if (!riga.empty() && larghezza_testo(NORMALE, px, piu) > UTILE) {
            b->y += 10 + ascesa(NORMALE, px);
            b->scrivi(riga, NORMALE, px, MARGINE, b->y, UTILE, GRIGIO, SINISTRA);
            b->y += discesa(NORMALE, px);
            piu = parola;
        }
        riga = piu;
    }
    // What is left after the last word. An empty nota skips this and leaves just the space and the
    // bottom band, which is what risultati_e_prossimi asks for.
    if (!riga.empty()) {
        int dim = misura_per(riga, NORMALE, px, UTILE);
        b->y += 10 + ascesa(NORMALE, dim);
        b->scrivi(riga, NORMALE, dim, MARGINE, b->y, UTILE, GRIGIO, SINISTRA);
        b->y += discesa(NORMALE, dim);
    }
    b->y += 32;
    b->box(0, b->y, W, 12, BLU);
    b->y += 12;
}

struct Colonna {
    const char* titolo;
    int larghezza;
};

// In the same order as the columns of cifra: one added or moved must change in both, and NUMERI
// with them.
const char* const TITOLI[] = {"Pt", "G", "V", "N", "P", "GF", "GS", "DR"};
constexpr int NUMERI = 8;

std::string cifra(const RecordSquadra& r, int c)
{
    switch (c) {
    case 0: return std::to_string(r.punti);
    case 1: return std::to_string(r.giocate);
    case 2: return std::to_string(r.vinte);
    case 3: return std::to_string(r.pareggiate);
    case 4: return std::to_string(r.perse);
    case 5: return std::to_string(r.gol_fatti);
    case 6: return std::to_string(r.gol_subiti);
    }
    // Column 7, the goal difference, with a plus when positive: 30 and 25 give "+5", 25 and 30
    // "-5", 20 and 20 "0".
    int dr = r.gol_fatti - r.gol_subiti;
    return dr > 0 ? "+" + std::to_string(dr) : std::to_string(dr);
}

// The headings' size, and the last five results': never too small to read
// on a phone.
int piccolo(int px) { return std::max(16, px * 4 / 5); }
// 34 gives 20; 12 would give 7 and is held at 16.
int lettera(int px) { return std::max(16, px * 3 / 5); }
// The side of a box of the last five results.
int casella(int px) { return std::max(px * 9 / 10, ascesa(GRASSETTO, lettera(px)) + 6); }

Colore di_zona(TipoZona t)
{
    // Skips the first character, reads the rest as one hexadecimal number and cuts it into bytes:
    // 12AB34 gives 0x12, 0xAB and 0x34.
    unsigned v = static_cast<unsigned>(std::strtoul(colore_zona(t) + 1, nullptr, 16));
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

// The widths of a table at one size: the position, the name, each figure.
struct Misure {
    int bordo;  // inside the table, on its left and on its right
    int pos, nome, numero[NUMERI];
    int forma;  // the last five results, a box each
    // bordo is counted once for both sides: classifica starts the columns half of it in, and the
    // other half stays free on the right.
    int totale() const
    {
        int t = pos + nome + bordo + forma;
        for (int w : numero)
            t += w;
        return t;
    }
};

// Finds the widest content of each column at size px, the heading at its smaller size included,
// and adds one px of air. Cells are measured in bold because the highlighted team's row is drawn
// so. classifica calls it again for each size it tries.
Misure misure(const Pubblicazione& p, int px)
{
    Misure m{};
    m.bordo = px;
    int aria = px;  // between two columns
    // The number of teams is the last position, so none has more digits.
    m.pos = std::max(larghezza_testo(GRASSETTO, px, std::to_string(p.nsquadre)),
                     larghezza_testo(GRASSETTO, piccolo(px), "Pos")) +
            aria;
    m.nome = larghezza_testo(GRASSETTO, piccolo(px), "Squadra");
    for (int k = 0; k < p.nsquadre; k++)
        m.nome = std::max(m.nome, larghezza_testo(GRASSETTO, px, nome_utf8(p.classifica[k].r.nome)));
    m.nome += aria;
    for (int c = 0; c < NUMERI; c++) {
        m.numero[c] = larghezza_testo(GRASSETTO, piccolo(px), TITOLI[c]);
        for (int k = 0; k < p.nsquadre; k++)
            m.numero[c] = std::max(m.numero[c], larghezza_testo(GRASSETTO, px, cifra(p.classifica[k].r, c)));
        m.numero[c] += aria;
    }
    // Five boxes with four gaps of px / 6: at 34, with boxes of 30, that is 5 * 30 + 4 * 5 = 170,
    // or the heading if wider, plus 34 of air.
    m.forma = std::max(5 * casella(px) + 4 * (px / 6), larghezza_testo(GRASSETTO, piccolo(px), "Ultime 5")) + aria;
    return m;
}

// What each colour of the table says: the zones, and the highlighted team.
void legenda(Bozza* b, const Pubblicazione& p)
{
    const int px = 22, lato = 18, aria = 12;
    std::vector<std::pair<Colore, std::string>> voci;
    for (int k = 0; k < p.zone.n; k++) {
        const Zona& z = p.zone.zona[k];
        // A zone of one position reads "1", a longer one "2-4".
        std::string dove = z.da == z.a ? std::to_string(z.da) : std::to_string(z.da) + "-" + std::to_string(z.a);
        voci.push_back({di_zona(z.tipo), std::string(etichetta_zona(z.tipo)) + " (" + dove + ")"});
    }
    for (int k = 0; k < p.nsquadre; k++)
        if (p.classifica[k].r.evidenza)
            voci.push_back({EVIDENZA, "Squadra evidenziata"});
    // Leaves before moving y, so a table without colours to explain gets no gap under it.
    if (voci.empty())
        return;
    int x = MARGINE;
    b->y += 12;
    int base = b->y + ascesa(NORMALE, px);
    for (const auto& [colore, testo] : voci) {
        int w = lato + 8 + larghezza_testo(NORMALE, px, testo);
        // Starts a new line when the entry would pass the right margin. The test on x keeps an
        // entry wider than a whole line from leaving an empty one before it.
        if (x > MARGINE && x + w > MARGINE + UTILE) {
            x = MARGINE;
            b->y += ascesa(NORMALE, px) + discesa(NORMALE, px) + 6;
            base = b->y + ascesa(NORMALE, px);
        }
        b->box(x, base - lato + 2, lato, lato, colore);
        b->scrivi(testo, NORMALE, misura_per(testo, NORMALE, px, UTILE - lato - 8), x + lato + 8, base,
                  UTILE - (x - MARGINE) - lato - 8, NERO, SINISTRA);
        x += w + aria * 2;
    }
    b->y = base + discesa(NORMALE, px);
}

void classifica(Bozza* b, const Pubblicazione& p)
{
    testata(b, p, "Classifica alla " + giornata_testo(p.giornata));
    // Tries 34, 33 and so on down to 12. The size is one for the whole table, so a single long
    // name makes every row smaller.
    int px = 34;
    while (px > 12 && misure(p, px).totale() > UTILE)
        px--;
    Misure m = misure(p, px);
    // After this the columns add up to UTILE exactly: with a total of 940, the names gain 992 -
    // 940 = 52.
    m.nome += UTILE - m.totale();  // what is left goes to the names
    int riga = std::max(px * 7 / 4, casella(px) + 6), testa = piccolo(px);
    // From a row's top to the baseline that centres the text: a row of 59 with ascent 26 and
    // descent 8 gives (59 + 26 - 8) / 2 = 38, which leaves 12 pixels above and 13 below.
    int centro = (riga + ascesa(GRASSETTO, px) - discesa(GRASSETTO, px)) / 2;

    b->box(MARGINE, b->y, UTILE, riga, BLU);
    const int inizio = MARGINE + m.bordo / 2;
    int x = inizio;
    // Half a px is held back so that the right-aligned number does not touch the name, which
    // starts where this column ends.
    b->scrivi("Pos", GRASSETTO, testa, x, b->y + centro, m.pos - px / 2, BIANCO, DESTRA);
    x += m.pos;
    b->scrivi("Squadra", GRASSETTO, testa, x, b->y + centro, m.nome, BIANCO, SINISTRA);
    x += m.nome;
    for (int c = 0; c < NUMERI; c++) {
        b->scrivi(TITOLI[c], GRASSETTO, testa, x, b->y + centro, m.numero[c], c == 0 ? GIALLO : BIANCO, DESTRA);
        x += m.numero[c];
    }
    b->scrivi("Ultime 5", GRASSETTO, testa, x, b->y + centro, m.forma, BIANCO, DESTRA);
    b->y += riga;

    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.classifica[k].r;
        bool evidenziata = r.evidenza != 0;
        b->box(MARGINE, b->y, UTILE, riga, evidenziata ? EVIDENZA : k % 2 ? RIGA_PARI : BIANCO);
        Peso peso = evidenziata ? GRASSETTO : NORMALE;
        int base = b->y + centro;
        x = inizio;
        // The position is the row's index plus one, so p.classifica must come already sorted.
        b->scrivi(std::to_string(k + 1), GRASSETTO, px, x, base, m.pos - px / 2, BLU, DESTRA);
        x += m.pos;
        b->scrivi(nome_utf8(r.nome), peso, px, x, base, m.nome, NERO, SINISTRA);
        x += m.nome;
        for (int c = 0; c < NUMERI; c++) {
            b->scrivi(cifra(r, c), c == 0 ? GRASSETTO : peso, px, x, base, m.numero[c], NERO, DESTRA);
            x += m.numero[c];
        }
        // The oldest first, so the latest is at the right edge.
        int lato = casella(px), passo = lato + px / 6;
        // Counts the boxes back from the right edge: with lato 30, px 34 and forma 204, passo is
        // 35, the first box starts at x + 34 and the last ends at x + 204, where the heading ends
        // too.
        int cx = x + m.forma - 5 * passo + px / 6;
        for (int i = 0; i < 5; i++, cx += passo) {
            char e = p.forma[k][i];
            // A character that is no result draws nothing, but cx still moves on, so the others
            // keep their places.
            if (e != 'V' && e != 'N' && e != 'P')
                continue;
            Colore sfondo = e == 'V' ? Colore{0x00, 0xAA, 0x00} : e == 'P' ? Colore{0xAA, 0x00, 0x00} : GRIGIO_CHIARO;
            b->box(cx, b->y + (riga - lato) / 2, lato, lato, sfondo);
            b->scrivi(std::string(1, e), GRASSETTO, lettera(px), cx,
                      b->y + (riga + ascesa(GRASSETTO, lettera(px))) / 2 - 1, lato, e == 'N' ? NERO : BIANCO, CENTRO);
        }
        // The zone: a band at the left edge, and a line under its last row.
        if (const Zona* z = zona_di(p.zone, k + 1)) {
            // Queued after the row's background, which would otherwise hide it. At 34 it is 11
            // wide, inside the 17 left free before the columns.
            b->box(MARGINE, b->y, m.bordo / 3, riga, di_zona(z->tipo));
            // The last team gets no such line: the table's closing blue one comes there.
            if (z->a == k + 1 && k + 1 < p.nsquadre)
                b->box(MARGINE, b->y + riga - 2, UTILE, 3, di_zona(z->tipo));
        }
        b->y += riga;
    }
    b->box(MARGINE, b->y, UTILE, 3, BLU);
    b->y += 3;
    legenda(b, p);
    std::string nota = "Ultime 5: V vinta, N pareggiata, P persa, la più recente a destra. ";
    // The tie-break rules are spelled out under CRITERIO_AVULSA; another criterion is given by its
    // label.
    nota += p.criterio == CRITERIO_AVULSA ? regola_spareggi(p.spareggi)
                                          : std::string("Criterio: ") + etichetta_della_classifica(p);
    if (const char* pen = nota_penalita(p))
        nota += std::string(" ") + pen;
    chiusura(b, nota);
}

// Turns a stored result into what the picture shows: a score gets spaces round its first hyphen,
// "2-1" becoming "2 - 1"; the other states get a word or two, and a match still to be played "-".
std::string esito(const char* entry)
{
    switch (stato_incontro(entry)) {
    case PUNTEGGIO: {
        std::string s = in_utf8(entry, LUNG_RISULTATO);
        std::size_t trattino = s.find('-');
        return trattino == std::string::npos ? s : s.substr(0, trattino) + " - " + s.substr(trattino + 1);
    }
    case RINVIATA: return "rinviata";
    case NON_VALIDA: return "non valida";
    case ANTICIPO: return "anticipata";
    case DA_GIOCARE: break;
    }
    return "-";
}

// One round: home on the right of the middle, away on its left.
void giornata(Bozza* b, const Pubblicazione& p, int g, const std::string& titolo, bool con_esiti)
{
    // g counts from 0 and indexes matrice and risultati directly.
    int incontri = incontri_per_giornata(p.nsquadre);
    int px_titolo = misura_per(titolo, GRASSETTO, 34, UTILE);
    b->y += ascesa(GRASSETTO, px_titolo);
    b->scrivi(titolo, GRASSETTO, px_titolo, MARGINE, b->y, UTILE, BLU, SINISTRA);
    b->y += discesa(GRASSETTO, px_titolo) + 12;

    int px = 32;
    auto misura_esito = [&](int dim) {
        // "00 - 00" sets a least width, so the box does not shrink round short results; one dim of
        // air goes on both sides.
        int w = larghezza_testo(GRASSETTO, dim, "00 - 00");
        for (int m = 0; m < incontri; m++)
            w = std::max(w, larghezza_testo(GRASSETTO, dim, esito(risultati[g][m])));
        return w + 2 * dim;
    };
    // The width a size needs. Both name columns take the widest name of either side, since the
    // result has to stay in the middle of the picture.
    auto serve = [&](int dim) {
        int nomi = 0;
        for (int m = 0; m < incontri; m++)
            for (int lato = 0; lato < 2; lato++)
                nomi = std::max(nomi, larghezza_testo(GRASSETTO, dim, nome_utf8(matrice[g][m][lato])));
        return 2 * (nomi + dim) + misura_esito(dim);
    };
    while (px > 12 && serve(px) > UTILE)
        px--;
    // With px 32 and w_esito 180, w_nome is (992 - 180) / 2 - 32 = 374 and x_esito 44 + 406 = 450:
    // home names have 44 to 418, the result 450 to 630, away names 662 to 1036, the right margin.
    int w_esito = misura_esito(px);
    int w_nome = (UTILE - w_esito) / 2 - px;
    int riga = px * 7 / 4;
    int centro = (riga + ascesa(GRASSETTO, px) - discesa(GRASSETTO, px)) / 2;
    int x_esito = MARGINE + (UTILE - w_esito) / 2;
    for (int m = 0; m < incontri; m++) {
        bool evidenziata = incontro_evidenziato(p, g, m);
        b->box(MARGINE, b->y, UTILE, riga, evidenziata ? EVIDENZA : m % 2 ? RIGA_PARI : BIANCO);
        int base = b->y + centro;
        Peso peso = evidenziata ? GRASSETTO : NORMALE;
        // Home names lean right and away names left, both towards the result.
        b->scrivi(nome_utf8(matrice[g][m][0]), peso, px, x_esito - px - w_nome, base, w_nome, NERO, DESTRA);
        if (con_esiti) {
            // An eighth stays free above and below: a row of 56 gives a box 42 high, 7 from the
            // top.
            b->box(x_esito, b->y + riga / 8, w_esito, riga - riga / 4, BLU);
            b->scrivi(esito(risultati[g][m]), GRASSETTO, px, x_esito, base, w_esito, GIALLO, CENTRO);
        } else {
            b->scrivi("–", GRASSETTO, px, x_esito, base, w_esito, BLU, CENTRO);
        }
        b->scrivi(nome_utf8(matrice[g][m][1]), peso, px, x_esito + w_esito + px, base, w_nome, NERO, SINISTRA);
        b->y += riga;
    }
    // A negative value means that nobody rests.
    int riposa = squadra_a_riposo(g, p.nsquadre);
    if (riposa >= 0) {
        std::string s = "Riposa: " + nome_utf8(squadre[riposa]);
        int dim = misura_per(s, NORMALE, px * 4 / 5, UTILE);
        b->y += 8 + ascesa(NORMALE, dim);
        b->scrivi(s, NORMALE, dim, MARGINE, b->y, UTILE, GRIGIO, CENTRO);
        b->y += discesa(NORMALE, dim);
    }
    b->y += 36;
}

void risultati_e_prossimi(Bozza* b, const Pubblicazione& p)
{
    int fatta = giornata_dei_risultati(p), prossima = giornata_seguente(p);  // from 0, or -1
    testata(b, p, fatta >= 0 ? "Risultati e prossimo turno" : "Il primo turno");
    if (fatta >= 0)
        giornata(b, p, fatta, "Risultati della " + giornata_testo(fatta + 1), true);
    // With no next round, the closing words appear only if the standings have reached the last
    // one.
    if (prossima >= 0)
        giornata(b, p, prossima, "Prossimo turno: " + giornata_testo(prossima + 1), false);
    else if (p.giornata >= p.giornate_totali)
        chiusura(b, "Campionato concluso.");
    // Takes back the 36 pixels giornata leaves after a round, so they do not add to the 32
    // chiusura puts before the bottom band.
    b->y -= 36;
    chiusura(b, "");
}

void dipingi(const Bozza& b, Tela* t)
{
    // The canvas is made here because y is final only once the layout is done.
    prepara_tela(t, W, b.y, BIANCO);
    for (const Rettangolo& r : b.rettangoli)
        riempi(t, r.x, r.y, r.w, r.h, r.c);
    for (const Testo& s : b.testi) {
        int w = larghezza_testo(s.s.peso, s.s.px, s.s.testo);
        // In a room of 100, a text of 60 starts at x on the left, x + 40 on the right and x + 20
        // in the centre.
        int x = s.a == SINISTRA ? s.s.x : s.a == DESTRA ? s.s.x + s.s.larghezza - w : s.s.x + (s.s.larghezza - w) / 2;
        scrivi_testo(t, s.s.peso, s.s.px, x, s.s.y, s.s.testo, s.c);
    }
}

}  // namespace

// A quale other than IMMAGINE_RISULTATI draws the standings.
void disegna_immagine(const Pubblicazione& p, int quale, Immagine* im)
{
    Bozza b;
    if (quale == IMMAGINE_RISULTATI)
        risultati_e_prossimi(&b, p);
    else
        classifica(&b, p);
    dipingi(b, &im->tela);
    // Emptied first, so the same Immagine can be drawn into again. The x of these texts is where
    // their room starts, not where an aligned text was painted.
    im->scritte.clear();
    for (const Testo& s : b.testi)
        im->scritte.push_back(s.s);
}

// The picture is laid out and painted before f is touched. A false result keeps scrivi_file from
// putting the new file in place.
bool scrivi_immagine_png(std::FILE* f, const Pubblicazione& p, int quale)
{
    Immagine im;
    disegna_immagine(p, quale, &im);
    return scrivi_png(f, im.tela);
}
