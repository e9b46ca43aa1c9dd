// One page, self-contained: inline style, a chart of plain boxes, no script
// and nothing fetched. Made for a phone first: the headline table fits a
// 360 px screen, the wide tables scroll inside their frames; printable on A4.
#include <string>

#include "esporta/colonne.h"
#include "esporta/scrittura.h"
#include "esporta/testo.h"
#include "rules/forma.h"
#include "rules/scontri.h"

namespace {

// Shared by every writing helper in the namespace, so none of them takes a stream.
// scrivi_pagina_html sets it before the first write; two pages written at the same time would mix
// their output.
std::FILE* out;

// Written with fputs, so the percent signs stand as they are. The class names are repeated by hand
// in the functions below, and some are built from data there (zona-, esito-), so a rename has to
// be made in both places. On a row that is both fascia-b and in a zone, the fascia-b selector is
// the more specific: the band's background wins and the zone shows in the left border.
const char* const STILE = R"(
:root { --blu: #0000AA; --azzurro: #5555FF; --giallo: #FFFF55; --grigio: #AAAAAA; --rosso: #AA0000;
        --verde: #00AA00; }
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body { margin: 0; font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: 15px; line-height: 1.35;
       color: #000; background: #fff; overflow-wrap: break-word; }
header { background: var(--blu); color: #fff; padding: .6rem 1rem; border-bottom: 4px solid var(--verde); }
header h1 { margin: 0; font-size: 1.4rem; color: var(--giallo); }
header p { margin: .2rem 0 0; }
nav { padding: .4rem 1rem; background: #eee; border-bottom: 1px solid var(--grigio); }
nav a { margin-right: .9rem; color: var(--blu); white-space: nowrap; display: inline-block; }
main { padding: 0 1rem 1rem; max-width: 68rem; }
section { margin-top: 1.3rem; }
h2 { font-size: 1.15rem; color: var(--blu); border-bottom: 2px solid var(--blu); margin: 0 0 .5rem; }
h3 { font-size: 1rem; margin: .9rem 0 .3rem; }
h4 { font-size: .9rem; margin: .6rem 0 .2rem; }
p { margin: .3rem 0; }
.scorre { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { border: 1px solid var(--grigio); padding: .15rem .4rem; text-align: right; }
thead th { background: var(--blu); color: #fff; font-weight: normal; text-align: center; }
thead th.gruppo { color: var(--giallo); }
th.nome, td.nome { text-align: left; white-space: nowrap; }
td.testo { text-align: left; }
td.zero { color: #888; }
.nota, .legenda, .regola { font-size: .85rem; color: #444; }
.regola { color: #000; }
.settimana { display: grid; grid-template-columns: repeat(auto-fit, minmax(17rem, 1fr)); gap: .2rem 1.2rem; }
.settimana table { width: 100%; table-layout: fixed; }
.settimana td.nome { white-space: normal; }
.settimana col.risultato { width: 3.6rem; }
#classifica { width: 100%; max-width: 46rem; }
#classifica td.nome { white-space: normal; overflow-wrap: anywhere; }
#classifica tbody tr { background: #fff; }
#classifica tbody tr.fascia-b { background: #E4E4F4; }
#classifica td:first-child { border-left: 6px solid transparent; }
#classifica tr.zona-promozione td:first-child { border-left-color: #00AA00; }
#classifica tr.zona-playoff td:first-child { border-left-color: #00AAAA; }
#classifica tr.zona-playout td:first-child { border-left-color: #AA5500; }
#classifica tr.zona-retrocessione td:first-child { border-left-color: #AA0000; }
#classifica tr.zona-promozione { background: #E0F4E0; }
#classifica tr.zona-playoff { background: #DDF3F3; }
#classifica tr.zona-playout { background: #F4E8DC; }
#classifica tr.zona-retrocessione { background: #F6DEDE; }
#classifica tr.linea-sotto td { border-bottom: 3px solid #000; }
tr.evidenza td { font-weight: bold; }
#classifica tr.evidenza td.nome { color: var(--rosso); }
td.forma { white-space: nowrap; text-align: left; }
.esito { display: inline-block; width: 1.05rem; line-height: 1.05rem; margin-right: 1px; text-align: center;
         font-size: .7rem; font-weight: bold; color: #fff; border-radius: 2px; }
.esito-V { background: var(--verde); }
.esito-N { background: #777; }
.esito-P { background: var(--rosso); }
.legenda ul { list-style: none; padding: 0; margin: .3rem 0; }
.legenda li { display: inline-block; margin-right: 1rem; }
.campione { display: inline-block; width: .9rem; height: .9rem; vertical-align: -.1rem; margin-right: .3rem;
            border: 1px solid var(--grigio); }
.grafico ol { list-style: none; margin: 0; padding: .4rem; border-top: 4px solid var(--verde); background: #f6f6f6; }
.grafico li { display: grid; grid-template-columns: minmax(5rem, 32%) 1fr; gap: .1rem .6rem; align-items: center;
              margin: .15rem 0; }
.grafico .etichetta { font-size: .9rem; }
.grafico .barra { display: block; height: 1.1rem; background: var(--blu); min-width: 2px; border-radius: 0 2px 2px 0; }
.grafico li.evidenza .barra { background: var(--rosso); }
.grafico li.evidenza .etichetta { color: var(--rosso); font-weight: bold; }
.grafico .valore { font-size: .85rem; font-variant-numeric: tabular-nums; }
.grafico .riga-barra { display: flex; align-items: center; gap: .3rem; }
.giornate { display: grid; grid-template-columns: repeat(auto-fill, minmax(min(19rem, 100%), 1fr)); gap: .2rem 1.2rem; }
.schede { display: grid; grid-template-columns: repeat(auto-fill, minmax(min(21rem, 100%), 1fr)); gap: .4rem 1.2rem; }
.giornata table, article table { width: 100%; table-layout: fixed; }
.giornata td.nome { overflow: hidden; text-overflow: ellipsis; }
.giornata col.risultato { width: 3.6rem; }
article col.voce { width: 4.2rem; }
article col.avversario { width: 45%; }
article td.nome { white-space: normal; overflow-wrap: anywhere; }
.riposa { font-size: .9rem; color: var(--blu); }
footer { font-size: .8rem; color: #666; padding: 1rem; }
@media (max-width: 480px) {
  header, nav { padding-left: .5rem; padding-right: .5rem; }
  main { padding: 0 .5rem 1rem; }
  #classifica { font-size: 12px; }
  #classifica th, #classifica td { padding: .1rem .15rem; }
  #classifica td:first-child { border-left-width: 4px; }
  .esito { width: .8rem; line-height: .9rem; font-size: .6rem; }
}
@media print {
  @page { size: A4; margin: 12mm; }
  body { font-size: 8.5pt; }
  nav { display: none; }
  header { background: none; color: #000; padding: 0; }
  header h1 { color: #000; }
  main { padding: 0; max-width: none; }
  thead th { background: none; color: #000; font-weight: bold; }
  thead th.gruppo { color: #000; }
  .scorre { overflow: visible; }
  h2, h3, h4 { break-after: avoid; }
  table, article, .giornata, .grafico li { break-inside: avoid; }
  th, td { padding: .05rem .25rem; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

// For fixed markup only: nothing is escaped and nothing is read as a format. Text that comes from
// the championship goes through h or n.
void t(const char* s) { std::fputs(s, out); }
void h(const std::string& s) { scrivi_html(out, s); }
// Team names are converted by nome_utf8 first, then take the same way out as any other text.
void n(const char* nome) { h(nome_utf8(nome)); }
void i(int v) { std::fprintf(out, "%d", v); }

// The grey applies to exactly zero and only when asked for; a negative number keeps the plain
// cell.
void cella(int v, bool grigio_se_zero = false)
{
    t(grigio_se_zero && v == 0 ? "<td class=\"zero\">" : "<td>");
    i(v);
    t("</td>");
}

// A row of a table of teams up to its name: the highlighted team in bold.
void riga_squadra(int posizione, const RecordSquadra& r)
{
    // The row is left open after the name: the caller adds its own cells and must write the
    // closing tr itself.
    t(r.evidenza ? "<tr class=\"evidenza\">" : "<tr>");
    cella(posizione);
    t("<td class=\"nome\">");
    n(r.nome);
    t("</td>");
}

// Leaves body and main open; scrivi_pagina_html closes them after the last section.
void testa(const Pubblicazione& p)
{
    t("<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"ligar-esporta " LIGAR_VERSIONE "\">\n<title>Campionato ");
    h(in_utf8(p.nome, LUNG_FILE));
    t(" – Classifica alla ");
    h(giornata_testo(p.giornata));
    t("</title>\n<style>");
    t(STILE);
    t("</style>\n</head>\n<body>\n<header>\n<h1>Campionato ");
    h(in_utf8(p.nome, LUNG_FILE));
    t("</h1>\n<p>");
    i(p.nsquadre);
    // Only exactly 1 takes the singular, so 0 reads "0 squadre".
    t(p.nsquadre == 1 ? " squadra" : " squadre");
    t(" · ");
    i(p.punti_vittoria);
    t(" punti per vittoria · ");
    i(p.giornate_totali);
    t(" giornate, ");
    i(p.giornate_definite);
    t(" in calendario, ");
    i(p.giornate_giocate);
    t(" giocate</p>\n<p class=\"aggiornamento\">Aggiornato al <time datetime=\"");
    // The same date is written twice: data_iso for the machine-readable attribute, data_testo for
    // the reader.
    h(data_iso(p.aggiornamento));
    t("\">");
    h(data_testo(p.aggiornamento));
    // Each anchor must match the id of a section written further down, and the links follow the
    // order in which scrivi_pagina_html writes those sections.
    t("</time></p>\n</header>\n<nav><a href=\"#sezione-giornata\">Giornata</a>"
      "\n<a href=\"#sezione-classifica\">Classifica</a>\n<a href=\"#sezione-casa-fuori\">Casa e fuori</a>"
      "\n<a href=\"#sezione-grafico\">Grafico</a>\n<a href=\"#sezione-avulsa\">Classifica avulsa</a>"
      "\n<a href=\"#sezione-recuperi\">Da recuperare</a>\n<a href=\"#sezione-calendario\">Calendario</a>"
      "\n<a href=\"#sezione-squadre\">Dati statistici</a></nav>\n<main>\n");
}

// One matchday as a short table: home, away, and the result when it has
// one; the team resting under it.
void tabella_della_giornata(const Pubblicazione& p, int g, const char* id)
{
    // An id may occur only once in a page. The two tables of the week pass their own; the
    // calendar, which writes many of these, passes null and gets a shared class instead.
    if (id)
        std::fprintf(out, "<table id=\"%s\">", id);
    else
        t("<table class=\"incontri\">");
    // The style gives these tables a fixed layout, so widths come from the col elements and not
    // from the contents: the result takes its 3.6rem and the two names share the rest.
    t("<colgroup><col><col><col class=\"risultato\"></colgroup><tbody>\n");
    for (int m = 0; m < incontri_per_giornata(p.nsquadre); m++) {
        t("<tr><td class=\"nome\">");
        // Index 0 of a match is the home team and 1 the away team. g and m count from zero, while
        // giornata_testo is given g + 1.
        n(matrice[g][m][0]);
        t("</td><td class=\"nome\">");
        n(matrice[g][m][1]);
        t("</td><td>");
        h(in_utf8(risultato_mostrato(risultati[g][m]), LUNG_RISULTATO));
        t("</td></tr>\n");
    }
    t("</tbody></table>\n");
    // The value is an index into squadre, where 0 is a real team, so only a negative one means
    // that nobody rests.
    int riposa = squadra_a_riposo(g, p.nsquadre);
    if (riposa >= 0) {
        t("<p class=\"riposa\">Riposa ");
        n(squadre[riposa]);
        t("</p>\n");
    }
}

// This matchday's results and the next one's matches, before everything else.
void settimana(const Pubblicazione& p)
{
    // Both are matchday indexes from zero, negative when there is none: an ora of 4 is headed as
    // matchday 5. Without results the first box is left out, while the second is always written,
    // if only to say why it is empty.
    int ora = giornata_dei_risultati(p), dopo = giornata_seguente(p);
    t("<section id=\"sezione-giornata\">\n<div class=\"settimana\">\n");
    if (ora >= 0) {
        t("<div>\n<h2>Risultati della ");
        h(giornata_testo(ora + 1));
        t("</h2>\n");
        tabella_della_giornata(p, ora, "risultati");
        t("</div>\n");
    }
    t("<div>\n<h2>");
    if (dopo >= 0) {
        t("Prossimo turno: ");
        h(giornata_testo(dopo + 1));
        t("</h2>\n");
        tabella_della_giornata(p, dopo, "prossima");
    } else {
        t("Prossimo turno</h2>\n<p>");
        // Without a next matchday there are two cases: with p.giornata at 30 of 30 the
        // championship is over, at 12 of 30 the following round has simply not been entered in the
        // calendar.
        t(p.giornata >= p.giornate_totali ? "Il campionato è finito." : "Non ancora in calendario.");
        t("</p>\n");
    }
    t("</div>\n</div>\n</section>\n");
}

// Headings of the team sheets and the tie groups: one letter or pair for one
// thing only, Pt the points, P the matches lost.
const char* const LETTERE[] = {"Pt", "G", "V", "N", "P", "GF", "GS"};
// Runs parallel to LETTERE, entry by entry. The same order has to hold in the field tables:
// campi_casa and campi_fuori start from the points like these, while campi_totale starts one entry
// later, from the matches played.
const char* const TITOLI[] = {"Punti", "Giocate", "Vinte", "Pareggiate", "Perse", "Goal fatti", "Goal subiti"};

// Starts from heading number da: 0 gives all seven, 1 leaves out Pt for a table that has already
// written it. The 7 is the length of both arrays and must change with them.
void lettere(int da)
{
    for (int k = da; k < 7; k++) {
        t("<th title=\"");
        t(TITOLI[k]);
        t("\">");
        t(LETTERE[k]);
        t("</th>");
    }
}

void dr(const RecordSquadra& r)
{
    t("<td>");
    h(differenza_testo(r));
    t("</td>");
}

// One box for each letter of f, in the order of the string; an empty string leaves an empty cell.
// The letter is also the end of the class name, so V takes the colour of esito-V, and whatever is
// neither V nor N is titled as a defeat.
void forma(const char* f)
{
    t("<td class=\"forma\">");
    for (; *f; f++)
        std::fprintf(out, "<span class=\"esito esito-%c\" title=\"%s\">%c</span>", *f,
                     *f == 'V'   ? "Vinta"
                     : *f == 'N' ? "Pareggiata"
                                 : "Persa",
                     *f);
    t("</td>");
}

// The two colours go into the style attribute unescaped, so they must be fixed CSS values; only
// testo passes through h. A null bordo leaves the sample with its ordinary thin frame.
void voce_legenda(const char* colore, const char* bordo, const std::string& testo)
{
    t("<li><span class=\"campione\" style=\"background:");
    t(colore);
    if (bordo) {
        t(";border-left:4px solid ");
        t(bordo);
    }
    t("\"></span>");
    h(testo);
    t("</li>");
}

// Runs of equal points in two colours, as the program's complete table has them.
bool a_fasce(const Pubblicazione& p) { return p.criterio == '1'; }

// The standings' heading, with what they were ordered and counted by.
void intestazione_classifica(const Pubblicazione& p)
{
    // The section opened here is closed by legenda_classifica, three calls later in classifica.
    t("<section id=\"sezione-classifica\">\n<h2>Classifica alla ");
    h(giornata_testo(p.giornata));
    t("</h2>\n");
    // When the head-to-head criterion ordered the table nothing is said here, because
    // note_classifica writes the whole rule under it.
    if (p.criterio != CRITERIO_AVULSA) {
        t("<p>Criterio: <strong>");
        h(etichetta_della_classifica(p));
        t("</strong></p>\n");
    }
    if (p.ricalcolata) {
        t("<p class=\"nota\">Ricalcolata dai risultati delle giornate da 1 a ");
        i(p.giornata);
        t(", ciascun anticipo nella sua giornata.</p>\n");
    }
    // A null note means there is nothing to say about penalties, and no empty paragraph is left
    // behind.
    if (const char* nota = nota_penalita(p)) {
        t("<p class=\"nota\">");
        h(nota);
        t("</p>\n");
    }
}

// The table of the standings; whether a row of it is the highlighted team.
bool tabella_classifica(const Pubblicazione& p)
{
    t("<table id=\"classifica\">\n<thead>\n<tr><th title=\"Posizione\">Pos.</th><th class=\"nome\">Squadra</th>");
    lettere(0);
    t("<th title=\"Differenza reti\">DR</th><th title=\"Ultime cinque partite, dalla meno recente\">Ultime 5</th>"
      "</tr>\n</thead>\n<tbody>\n");
    // Flipped each time the points change from one row to the next, so rows with 10, 10, 8 and 7
    // points get bands a, a, b, a.
    bool fascia_b = false;
    bool evidenziata = false;
    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.classifica[k].r;
        // The test on k comes before the look at the previous row, which the first row does not
        // have.
        if (a_fasce(p) && k > 0 && r.punti != p.classifica[k - 1].r.punti)
            fascia_b = !fascia_b;
        // zona_di wants places counted from 1, so row k asks for k + 1 and the row under it for k
        // + 2.
        const Zona* z = zona_di(p.zone, k + 1);
        const Zona* sotto = zona_di(p.zone, k + 2);
        std::string classi = a_fasce(p) && fascia_b ? "fascia-b" : "fascia-a";
        if (z)
            classi += std::string(" zona-") + nome_zona(z->tipo);
        // Compares the zone pointers, null included, so the line falls both between two zones and
        // between a zone and the unmarked middle: with places 1 and 2 in a zone and 3 in none, it
        // is drawn under 2. The last row never gets one, having nothing below it to be parted
        // from.
        if (k + 1 < p.nsquadre && z != sotto)
            classi += " linea-sotto";
        if (r.evidenza) {
            classi += " evidenza";
            // Remembered for the legend, which explains the red and bold name only if some row
            // really has it.
            evidenziata = true;
        }
        t("<tr class=\"");
        t(classi.c_str());
        t("\">");
        cella(k + 1);
        t("<td class=\"nome\">");
        n(r.nome);
        t("</td>");
        cella(r.punti);
        // The six fields after the points, read through member pointers, must come out in the
        // order of the headings written by lettere(0).
        for (int c = 0; c < 6; c++)
            cella(r.*campi_totale[c].campo);
        dr(r);
        // p.forma runs parallel to p.classifica: the same k is the same team.
        forma(p.forma[k]);
        t("</tr>\n");
    }
    t("</tbody>\n</table>\n");
    return evidenziata;
}

// Under the table: the head-to-head rule when it ordered them, and the
// penalties.
void note_classifica(const Pubblicazione& p)
{
    if (p.criterio == CRITERIO_AVULSA) {
        t("<p class=\"regola\">");
        h(regola_spareggi(p.spareggi));
        t("</p>\n");
    }
    // Does two jobs: it decides between opening the paragraph and adding a comma, and at the end
    // whether there is a paragraph to close. Without penalties nothing at all is written.
    bool penalita = false;
    for (int k = 0; k < p.nsquadre; k++) {
        if (p.classifica[k].penalita == 0)
            continue;
        t(penalita ? ", " : "<p class=\"nota\">Penalità: ");
        n(p.classifica[k].r.nome);
        // A penalty is kept as a positive number of points taken away, and shown here with its
        // sign turned: 2 is written as "-2 punti". The home and away table and the team sheets
        // print the stored number unchanged.
        std::fprintf(out, " %d %s", -p.classifica[k].penalita,
                     p.classifica[k].penalita == 1 || p.classifica[k].penalita == -1 ? "punto" : "punti");
        penalita = true;
    }
    if (penalita)
        t(".</p>\n");
}

// Every colour a row can have, and what the letters say.
void legenda_classifica(const Pubblicazione& p, bool evidenziata)
{
    t("<div class=\"legenda\"><ul>");
    for (int k = 0; k < p.zone.n; k++) {
        const Zona& z = p.zone.zona[k];
        // Indexed by the zone's type, so the tints must stand in the order of those types. They
        // repeat the row backgrounds of the zona- rules in STILE: change one and the legend no
        // longer matches the table.
        static const char* const tinte[NUMERO_TIPI_ZONA] = {"#E0F4E0", "#DDF3F3", "#F4E8DC", "#F6DEDE"};
        // A zone of one place reads ": 16ª" after its label, a wider one ": dalla 14ª alla 16ª".
        std::string testo = std::string(etichetta_zona(z.tipo)) + (z.da == z.a ? ": " : ": dalla ") +
                            std::to_string(z.da) + "ª" + (z.da == z.a ? "" : " alla " + std::to_string(z.a) + "ª");
        voce_legenda(tinte[z.tipo], colore_zona(z.tipo), testo);
    }
    if (p.zone.n > 0)
        t("<li><span class=\"campione\" style=\"background:#fff;border-bottom:3px solid #000\"></span>"
          "linea: confine di zona</li>");
    // The second tint repeats the fascia-b background of STILE, and both entries appear only when
    // the rows really alternate.
    if (a_fasce(p)) {
        voce_legenda("#fff", nullptr, "squadre a pari punti, a fasce alterne");
        voce_legenda("#E4E4F4", nullptr, "il gruppo di pari punti seguente");
    }
    if (evidenziata)
        t("<li><strong style=\"color:#AA0000\">Squadra</strong> in rosso e grassetto: la squadra evidenziata</li>");
    t("<li><span class=\"esito esito-V\">V</span><span class=\"esito esito-N\">N</span>"
      "<span class=\"esito esito-P\">P</span> vinta, pareggiata, persa</li></ul>"
      "<p>Pt punti · G giocate · V vinte · N pareggiate · P perse · GF goal fatti · GS goal subiti · "
      "DR differenza reti · Ultime 5: le ultime cinque partite, la più recente a destra</p></div>\n</section>\n");
}

// The order of the four calls is fixed: the first opens the section, the last closes it, and the
// legend needs to know what the table found.
void classifica(const Pubblicazione& p)
{
    intestazione_classifica(p);
    bool evidenziata = tabella_classifica(p);
    note_classifica(p);
    legenda_classifica(p, evidenziata);
}

// The home and away columns, the English average and the penalties: a table
// of their own under the headline one, that scrolls on a narrow screen.
void casa_fuori(const Pubblicazione& p)
{
    // The heading has two rows. Each group spans seven columns, filled by the two calls of
    // lettere(0) below, while the cells with rowspan 2 reach down beside them.
    t("<section id=\"sezione-casa-fuori\">\n<h2>In casa e fuori casa</h2>\n<div class=\"scorre\">"
      "<table id=\"casa-fuori\">\n<thead>\n<tr><th rowspan=\"2\">Pos.</th><th rowspan=\"2\" class=\"nome\">Squadra</th>"
      "<th colspan=\"7\" class=\"gruppo\">CASA</th><th colspan=\"7\" class=\"gruppo\">FUORI</th>"
      "<th rowspan=\"2\" title=\"Media inglese\">M/I</th><th rowspan=\"2\" title=\"Punti di penalità\">Pen.</th>"
      "</tr>\n<tr>");
    lettere(0);
    lettere(0);
    t("</tr>\n</thead>\n<tbody>\n");
    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.classifica[k].r;
        riga_squadra(k + 1, r);
        // Seven fields here and not six: the home and away lists include their own points as first
        // entry, so no separate points cell is written.
        for (int c = 0; c < 7; c++)
            cella(r.*campi_casa[c].campo);
        for (int c = 0; c < 7; c++)
            cella(r.*campi_fuori[c].campo);
        t("<td>");
        h(con_segno(r.media_inglese));
        t("</td>");
        // Most useful in grey when zero, so that the few teams with a penalty stand out in the
        // column.
        cella(p.classifica[k].penalita, true);
        t("</tr>\n");
    }
    t("</tbody>\n</table></div>\n<p class=\"legenda\">M/I media inglese · Pen. punti tolti per penalità</p>\n"
      "</section>\n");
}

// The points as horizontal bars in the chart's order, each name whole beside
// its bar at any width; the program's blue bars, its red for the highlighted
// team, its green under the title.
void grafico(const Pubblicazione& p)
{
    // Starts from 1 and not 0, so the division further down holds even before anybody has scored a
    // point.
    int massimo = 1;
    for (int k = 0; k < p.nsquadre; k++)
        if (p.grafico[k].r.punti > massimo)
            massimo = p.grafico[k].r.punti;
    t("<section id=\"sezione-grafico\">\n<h2>Grafico dei punti</h2>\n<figure class=\"grafico\" style=\"margin:0\">"
      "<figcaption class=\"nota\">Classifica alla ");
    h(giornata_testo(p.giornata));
    t(", una barra per squadra</figcaption>\n<ol>\n");
    // p.grafico has an order of its own, so k here is not a place in the standings.
    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.grafico[k].r;
        // Points of zero or below give a width of 0, since a bar cannot be negative; the style's
        // min-width still leaves a sliver, and the true number is written beside it.
        double quota = r.punti > 0 ? 100.0 * r.punti / massimo : 0;
        t(r.evidenza ? "<li class=\"evidenza\">" : "<li>");
        t("<span class=\"etichetta\">");
        n(r.nome);
        // The longest bar stops at 85% of its line to leave room for the number: 20 points against
        // a best of 40 give 50, drawn as 42.5%. CSS wants a point as decimal mark, so the numeric
        // locale in force must be one that prints it.
        std::fprintf(out,
                     "</span><span class=\"riga-barra\"><span class=\"barra\" style=\"width:%.1f%%\"></span>"
                     "<span class=\"valore\">%d</span></span></li>\n",
                     quota * 0.85, r.punti);
    }
    t("</ol></figure>\n</section>\n");
}

void avulsa(const Pubblicazione& p)
{
    t("<section id=\"sezione-avulsa\">\n<h2>Classifica avulsa</h2>\n<p class=\"nota regola\">");
    h(regola_spareggi(p.spareggi));
    t("</p>\n");
    t("<div class=\"scorre\"><table id=\"avulsa\">\n<thead><tr><th>Pos.</th><th class=\"nome\">SQUADRE</th>"
      "<th title=\"Punti\">Pt</th><th title=\"Differenza reti\">DR</th><th title=\"Goal fatti\">GF</th></tr></thead>\n"
      "<tbody>\n");
    // p.avulsa is a ranking of its own, apart from p.classifica; the groups below are stretches of
    // it.
    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.avulsa[k].r;
        riga_squadra(k + 1, r);
        cella(r.punti);
        cella(r.gol_fatti - r.gol_subiti);
        cella(r.gol_fatti);
        t("</tr>\n");
    }
    t("</tbody>\n</table></div>\n");
    if (p.ngruppi == 0)
        t("<p>Nessuna squadra a pari punti.</p>\n");
    for (int g = 0; g < p.ngruppi; g++) {
        t("<h3>A pari punti: ");
        i(p.gruppi[g].punti);
        t(p.gruppi[g].punti == 1 || p.gruppi[g].punti == -1 ? " punto" : " punti");
        t("</h3>\n<div class=\"scorre\"><table class=\"gruppo-avulsa\">\n<thead><tr><th rowspan=\"2\">Pos.</th>"
          "<th rowspan=\"2\" class=\"nome\">SQUADRE</th><th colspan=\"8\" class=\"gruppo\">SCONTRI DIRETTI</th>"
          "<th colspan=\"2\" class=\"gruppo\">TOTALE</th></tr>\n<tr><th title=\"Punti\">Pt</th>"
          "<th title=\"Differenza reti\">DR</th>");
        // Pt and DR are already written, so the letters start from G: two and six make the eight
        // columns under SCONTRI DIRETTI.
        lettere(1);
        t("<th title=\"Differenza reti\">DR</th><th title=\"Goal fatti\">GF</th></tr></thead>\n<tbody>\n");
        // A group is a run of rows of p.avulsa, and the place shown is the one in the whole table:
        // with prima 3 and quante 2 the rows are numbered 4 and 5.
        for (int k = p.gruppi[g].prima; k < p.gruppi[g].prima + p.gruppi[g].quante; k++) {
            const RecordSquadra& r = p.avulsa[k].r;
            // p.scontri is read at the same index as p.avulsa: s fills the eight head-to-head
            // columns, r the last two, under TOTALE.
            const RecordSquadra& s = p.scontri[k];
            riga_squadra(k + 1, r);
            cella(s.punti);
            cella(s.gol_fatti - s.gol_subiti);
            for (int c = 0; c < 6; c++)
                cella(s.*campi_totale[c].campo);
            cella(r.gol_fatti - r.gol_subiti);
            cella(r.gol_fatti);
            t("</tr>\n");
        }
        t("</tbody>\n</table></div>\n");
    }
    t("</section>\n");
}

// There is no default on purpose of the switch: DA_GIOCARE leaves it and shares the final return,
// which also covers a value outside the list.
const char* stato_in_parole(StatoIncontro s)
{
    switch (s) {
    case RINVIATA: return "Rinviata (Pos.)";
    case NON_VALIDA: return "Non valida (N.V.)";
    case ANTICIPO: return "Anticipo senza risultato (Ant.)";
    case PUNTEGGIO: return "Giocata";
    case DA_GIOCARE: break;
    }
    return "Senza risultato";
}

// Called twice over the same list, each time writing only the matches whose da_rigiocare agrees
// with rigiocare, so the two tables never share a match.
void elenco_recuperi(const Incontro* elenco, int quanti, bool rigiocare, const char* id)
{
    bool aperta = false;
    for (int k = 0; k < quanti; k++) {
        int g = elenco[k].g, m = elenco[k].m;
        StatoIncontro s = stato_incontro(risultati[g][m]);
        if (da_rigiocare(s) != rigiocare)
            continue;
        // The table is opened at the first match that passes the filter, not before the loop: a
        // list with entries may still have none of this kind, and then a sentence takes the
        // table's place.
        if (!aperta) {
            std::fprintf(out,
                         "<div class=\"scorre\"><table id=\"%s\">\n<thead><tr><th>Giornata</th><th>N.</th>"
                         "<th class=\"nome\">Casa</th><th class=\"nome\">Ospite</th><th class=\"nome\">Stato</th>"
                         "</tr></thead>\n<tbody>\n",
                         id);
            aperta = true;
        }
        t("<tr>");
        cella(g + 1);
        cella(m + 1);
        t("<td class=\"nome\">");
        n(matrice[g][m][0]);
        t("</td><td class=\"nome\">");
        n(matrice[g][m][1]);
        t("</td><td class=\"testo\">");
        t(stato_in_parole(s));
        t("</td></tr>\n");
    }
    if (aperta)
        t("</tbody>\n</table></div>\n");
    else
        t(rigiocare ? "<p>Nessuna partita rinviata o non valida da recuperare.</p>\n"
                    : "<p>Nessuna partita ancora da giocare nelle giornate giocate.</p>\n");
}

// Postponed and void matches, to be made up, apart from those of a round
// already begun that simply have no result yet.
void recuperi(const Pubblicazione& p)
{
    // Has room for every match of every matchday and is static to keep it off the stack. Each call
    // fills it again, and only the first quanti entries belong to the current page.
    static Incontro elenco[MAX_GIORNATE * MAX_INCONTRI];
    int quanti = da_recuperare(p, elenco);
    t("<section id=\"sezione-recuperi\">\n<h2>Da recuperare</h2>\n");
    elenco_recuperi(elenco, quanti, true, "recuperi");
    t("<h3>Da giocare</h3>\n");
    elenco_recuperi(elenco, quanti, false, "da-giocare");
    t("</section>\n");
}

void calendario(const Pubblicazione& p)
{
    t("<section id=\"sezione-calendario\">\n<h2>Calendario</h2>\n");
    if (p.giornate_definite == 0)
        t("<p>Nessuna giornata in calendario.</p>\n");
    t("<div class=\"giornate\">\n");
    for (int g = 0; g < p.giornate_totali; g++) {
        // Matchdays not yet entered are skipped without renumbering the others: if the third is
        // missing, the fourth is still headed as the fourth.
        if (!giornata_definita(g))
            continue;
        t("<div class=\"giornata\">\n<h3>");
        h(giornata_testo(g + 1));
        // The first half of the total is the andata: with 30 matchdays, indexes 0 to 14, and the
        // ritorno begins at matchday 16. An odd total gives the extra one to the ritorno.
        t(g < p.giornate_totali / 2 ? " <small>(andata)</small></h3>\n" : " <small>(ritorno)</small></h3>\n");
        tabella_della_giornata(p, g, nullptr);
        t("</div>\n");
    }
    t("</div>\n<p class=\"legenda\">N.V. risultato non valido · Ant. anticipo · Pos. rinviata</p>\n</section>\n");
}

// da is where the six fields after the points begin in c: 0 for campi_totale, which has no points,
// 1 for the home and away lists, which start with them. The points come in as their own argument
// for this reason.
void riga_dati(const char* titolo, int punti, const RecordSquadra& r, const Campo* c, int da)
{
    t("<tr><th class=\"nome\">");
    t(titolo);
    t("</th>");
    cella(punti);
    for (int k = da; k < da + 6; k++)
        cella(r.*c[k].campo);
    t("</tr>\n");
}

// Covers one direction only, casa at home to ospite. If that match is not found the cell stays
// empty, and s is read only after a successful search.
void scontro(const Pubblicazione& p, const char* casa, const char* ospite)
{
    Incontro s;
    t("<td>");
    if (scontro_diretto(p, casa, ospite, &s)) {
        h(in_utf8(risultati[s.g][s.m], LUNG_RISULTATO));
        std::fprintf(out, " <small>(%dª)</small>", s.g + 1);
    }
    t("</td>");
}

// k is a row of the standings, not an index into squadre; the article's id therefore carries the
// team's place, from 1.
void scheda(const Pubblicazione& p, int k)
{
    const RecordSquadra& r = p.classifica[k].r;
    std::fprintf(out, "<article id=\"squadra-%d\">\n<h3>", k + 1);
    n(r.nome);
    t("</h3>\n<table class=\"dati\"><colgroup><col class=\"voce\"></colgroup>\n<thead><tr><th></th>");
    lettere(0);
    t("</tr></thead>\n<tbody>\n");
    riga_dati("Totale", r.punti, r, campi_totale, 0);
    riga_dati("CASA", r.punti_casa, r, campi_casa, 1);
    riga_dati("FUORI", r.punti_fuori, r, campi_fuori, 1);
    t("</tbody>\n</table>\n<p>Media Inglese : ");
    h(con_segno(r.media_inglese));
    Segni s = segni_squadra(r);
    std::fprintf(out, " · Segni 1=%d  X=%d  2=%d", s.uno, s.x, s.due);
    if (p.classifica[k].penalita != 0)
        std::fprintf(out, " · Penalità: %d", p.classifica[k].penalita);
    t("</p>\n<h4>Scontri Diretti</h4>\n<table class=\"scontri\"><colgroup><col class=\"avversario\"></colgroup>\n"
      "<thead><tr><th class=\"nome\">Avversario</th>"
      "<th>In casa</th><th>Fuori</th></tr></thead>\n<tbody>\n");
    for (int a = 0; a < p.nsquadre; a++) {
        // A team has no match against itself, so its own row is skipped.
        if (a == k)
            continue;
        const char* avversario = p.classifica[a].r.nome;
        Incontro x;
        t("<tr><td class=\"nome\">");
        n(avversario);
        t("</td>");
        // The search is made both ways round, and x only receives an answer that is not used. One
        // meeting is enough for two separate cells, one possibly empty; with none, a single cell
        // spans both columns.
        if (!scontro_diretto(p, r.nome, avversario, &x) && !scontro_diretto(p, avversario, r.nome, &x)) {
            t("<td colspan=\"2\" class=\"testo\">Per il momento non si sono ancora incontrate</td>");
        } else {
            scontro(p, r.nome, avversario);
            scontro(p, avversario, r.nome);
        }
        t("</tr>\n");
    }
    t("</tbody>\n</table>\n</article>\n");
}

// A negative p.scheda asks for all the sheets, any other value for the one team at that row of the
// standings.
void schede(const Pubblicazione& p)
{
    t("<section id=\"sezione-squadre\">\n<h2>Dati statistici</h2>\n<div class=\"schede\">\n");
    for (int k = 0; k < p.nsquadre; k++)
        if (p.scheda < 0 || p.scheda == k)
            scheda(p, k);
    t("</div>\n</section>\n");
}

}  // namespace

// The only way into this code from outside. It sets the shared stream before anything is written,
// and the calls follow the page from top to bottom, each section opening and closing itself. f is
// neither opened nor closed here: that stays with the caller.
void scrivi_pagina_html(std::FILE* f, const Pubblicazione& p)
{
    out = f;
    testa(p);
    settimana(p);
    classifica(p);
    casa_fuori(p);
    grafico(p);
    avulsa(p);
    recuperi(p);
    calendario(p);
    schede(p);
    t("</main>\n<footer>Pubblicato con ligar-esporta " LIGAR_VERSIONE " dal campionato ");
    h(in_utf8(p.nome, LUNG_FILE));
    t(".</footer>\n</body>\n</html>\n");
}
