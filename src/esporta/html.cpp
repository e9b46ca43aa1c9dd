// One page, self-contained: inline style, an inline SVG chart, no script and
// nothing fetched. Readable on a phone (the wide tables scroll, the team name
// stays in view) and printable on A4.
#include <string>

#include "esporta/colonne.h"
#include "esporta/scrittura.h"
#include "esporta/testo.h"
#include "rules/forma.h"
#include "rules/scontri.h"

namespace {

std::FILE* out;

const char* const STILE = R"(
:root { --blu: #0000AA; --azzurro: #5555FF; --giallo: #FFFF55; --grigio: #AAAAAA; --rosso: #AA0000; }
* { box-sizing: border-box; }
body { margin: 0; font-family: "DejaVu Sans", Verdana, Arial, sans-serif; font-size: 15px; line-height: 1.35;
       color: #000; background: #fff; }
header { background: var(--blu); color: #fff; padding: .6rem 1rem; }
header h1 { margin: 0; font-size: 1.4rem; color: var(--giallo); }
header p { margin: .2rem 0 0; }
nav { padding: .4rem 1rem; background: #eee; border-bottom: 1px solid var(--grigio); }
nav a { margin-right: .9rem; color: var(--blu); white-space: nowrap; }
main { padding: 0 1rem 1rem; max-width: 68rem; }
section { margin-top: 1.3rem; }
h2 { font-size: 1.15rem; color: var(--blu); border-bottom: 2px solid var(--blu); margin: 0 0 .5rem; }
h3 { font-size: 1rem; margin: .9rem 0 .3rem; }
h4 { font-size: .9rem; margin: .6rem 0 .2rem; }
p { margin: .3rem 0; }
.scorre { overflow-x: auto; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { border: 1px solid var(--grigio); padding: .15rem .4rem; text-align: right; }
thead th { background: var(--blu); color: #fff; font-weight: normal; text-align: center; }
thead th.gruppo { color: var(--giallo); }
th.nome, td.nome { text-align: left; white-space: nowrap; }
td.testo { text-align: left; }
#classifica tbody tr { background: #fff; }
#classifica td.nome { position: sticky; left: 0; background: inherit; }
tr.fascia-a { background: #FFFFE0; }
#classifica tbody tr.fascia-b, tr.fascia-b { background: #FFE4E4; }
tr.evidenza td { font-weight: bold; }
td.zero { color: #888; }
.nota, .legenda { font-size: .85rem; color: #444; }
.grafico svg { display: block; width: 100%; max-width: 640px; height: auto; }
.giornate { display: grid; grid-template-columns: repeat(auto-fill, minmax(19rem, 1fr)); gap: .2rem 1.2rem; }
.schede { display: grid; grid-template-columns: repeat(auto-fill, minmax(21rem, 1fr)); gap: .4rem 1.2rem; }
.giornata table, article table { width: 100%; table-layout: fixed; }
.giornata td.nome { overflow: hidden; text-overflow: ellipsis; }
.giornata col.risultato { width: 3.6rem; }
article col.voce { width: 4.2rem; }
article col.avversario { width: 45%; }
.riposa { font-size: .9rem; color: var(--blu); }
footer { font-size: .8rem; color: #666; padding: 1rem; }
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
  #classifica td.nome { position: static; }
  h2, h3, h4 { break-after: avoid; }
  table, article, .giornata, .grafico { break-inside: avoid; }
  th, td { padding: .05rem .25rem; }
}
)";

void t(const char* s) { std::fputs(s, out); }
void h(const std::string& s) { scrivi_html(out, s); }
void n(const char* nome) { h(nome_utf8(nome)); }
void i(int v) { std::fprintf(out, "%d", v); }

void cella(int v, bool grigio_se_zero = false)
{
    t(grigio_se_zero && v == 0 ? "<td class=\"zero\">" : "<td>");
    i(v);
    t("</td>");
}

void testa(const Pubblicazione& p)
{
    t("<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"ligar-esporta " LIGAR_VERSIONE "\">\n<title>");
    h(in_utf8(p.nome, LUNG_FILE));
    t(" – Classifica alla ");
    h(giornata_testo(p.giornata));
    t("</title>\n<style>");
    t(STILE);
    t("</style>\n</head>\n<body>\n<header>\n<h1>Campionato ");
    h(in_utf8(p.nome, LUNG_FILE));
    t("</h1>\n<p>");
    i(p.nsquadre);
    t(p.nsquadre == 1 ? " squadra" : " squadre");
    t(" · ");
    i(p.punti_vittoria);
    t(" punti per vittoria · ");
    i(p.giornate_totali);
    t(" giornate, ");
    i(p.giornate_definite);
    t(" in calendario, ");
    i(p.giornate_giocate);
    t(" giocate</p>\n</header>\n<nav><a href=\"#sezione-classifica\">Classifica</a>"
      "\n<a href=\"#sezione-grafico\">Grafico</a>\n<a href=\"#sezione-avulsa\">Classifica avulsa</a>"
      "\n<a href=\"#sezione-recuperi\">Da recuperare</a>\n<a href=\"#sezione-calendario\">Calendario</a>"
      "\n<a href=\"#sezione-squadre\">Dati statistici</a></nav>\n<main>\n");
}

const char* const LETTERE[] = {"P", "G", "V", "N", "P", "F", "S"};
const char* const TITOLI[] = {"Punti", "Giocate", "Vinte", "Pareggiate", "Perse", "Goal fatti", "Goal subiti"};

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

void classifica(const Pubblicazione& p)
{
    t("<section id=\"sezione-classifica\">\n<h2>Classifica alla ");
    h(giornata_testo(p.giornata));
    t("</h2>\n<p>Criterio: <strong>");
    h(etichetta_della_classifica(p));
    t("</strong></p>\n");
    if (p.ricalcolata) {
        t("<p class=\"nota\">Ricalcolata dai risultati delle giornate da 1 a ");
        i(p.giornata);
        t(", ciascun anticipo nella sua giornata.</p>\n");
    }
    if (const char* nota = nota_penalita(p)) {
        t("<p class=\"nota\">");
        h(nota);
        t("</p>\n");
    }
    t("<div class=\"scorre\"><table id=\"classifica\">\n<thead>\n"
      "<tr><th rowspan=\"2\">Pos.</th><th rowspan=\"2\" class=\"nome\">SQUADRE</th>"
      "<th colspan=\"7\" class=\"gruppo\">TOTALE</th><th colspan=\"6\" class=\"gruppo\">CASA</th>"
      "<th colspan=\"6\" class=\"gruppo\">FUORI</th><th rowspan=\"2\" title=\"Media inglese\">M/I</th>"
      "<th rowspan=\"2\" title=\"Punti di penalità\">Pen.</th></tr>\n<tr>");
    lettere(0);
    lettere(1);
    lettere(1);
    t("</tr>\n</thead>\n<tbody>\n");
    // As the program's complete table: runs of equal points in two colours.
    bool fascia_b = false;
    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.classifica[k].r;
        if (p.criterio == '1' && k > 0 && r.punti != p.classifica[k - 1].r.punti)
            fascia_b = !fascia_b;
        t("<tr class=\"");
        t(p.criterio == '1' && fascia_b ? "fascia-b" : "fascia-a");
        t(r.evidenza ? " evidenza\">" : "\">");
        cella(k + 1);
        t("<td class=\"nome\">");
        n(r.nome);
        t("</td>");
        cella(r.punti);
        for (int c = 0; c < 6; c++)
            cella(r.*campi_totale[c].campo);
        for (int c = 1; c < 7; c++)
            cella(r.*campi_casa[c].campo);
        for (int c = 1; c < 7; c++)
            cella(r.*campi_fuori[c].campo);
        t("<td>");
        h(con_segno(r.media_inglese));
        t("</td>");
        cella(p.classifica[k].penalita, true);
        t("</tr>\n");
    }
    t("</tbody>\n</table></div>\n");
    if (p.criterio == CRITERIO_AVULSA) {
        t("<p class=\"regola\">");
        h(regola_spareggi(p.spareggi));
        t("</p>\n");
    }
    t("<p class=\"legenda\">P punti · G giocate · V vinte · N pareggiate · P perse · "
      "F goal fatti · S goal subiti · M/I media inglese · Pen. punti tolti per penalità</p>\n</section>\n");
}

// The program's chart: a 3-D bar of the points per team on green, the
// highlighted team in red, each label standing upright above its bar.
void grafico(const Pubblicazione& p)
{
    const int W = 14, BASE = 459, PROF = 3, CIMA = 50;
    const double CARATTERE = 7.3;  // width of a character of the labels
    double f = 9;
    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.grafico[k].r;
        if (r.punti <= 0)
            continue;
        std::string etichetta_barra = nome_utf8(r.nome) + " " + std::to_string(r.punti);
        double spazio = BASE - CIMA - PROF - 6 - CARATTERE * static_cast<double>(etichetta_barra.size());
        if (spazio / r.punti < f)
            f = spazio / r.punti;
    }
    if (f < 0.2)
        f = 0.2;
    t("<section id=\"sezione-grafico\">\n<h2>Grafico dei punti</h2>\n<div class=\"grafico\">"
      "<svg viewBox=\"0 0 640 480\" role=\"img\" "
      "aria-labelledby=\"titolo-grafico\">\n<title id=\"titolo-grafico\">Classifica alla ");
    h(giornata_testo(p.giornata));
    t("</title>\n<rect width=\"640\" height=\"480\" fill=\"#00AA00\"/>\n"
      "<text x=\"15\" y=\"24\" fill=\"#FFFFFF\" font-family=\"monospace\" font-size=\"12\">Campionato: ");
    h(in_utf8(p.nome, LUNG_FILE));
    t("</text>\n<text x=\"320\" y=\"44\" text-anchor=\"middle\" fill=\"#FFFF55\" font-family=\"monospace\" "
      "font-size=\"20\" font-weight=\"bold\">Classifica alla ");
    h(giornata_testo(p.giornata));
    t("</text>\n");
    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.grafico[k].r;
        int x = W + 2 * W * k;
        double alto = r.punti > 0 ? f * r.punti : 0;
        double top = BASE - alto;
        const char* colore = r.evidenza ? "#AA0000" : "#0000AA";
        const char* chiaro = r.evidenza ? "#FF5555" : "#5555FF";
        if (alto > 0) {
            std::fprintf(out, "<rect x=\"%d\" y=\"%.1f\" width=\"%d\" height=\"%.1f\" fill=\"%s\"/>", x, top, W, alto,
                         colore);
            std::fprintf(out, "<polygon points=\"%d,%.1f %d,%.1f %d,%.1f %d,%.1f\" fill=\"%s\"/>", x, top, x + PROF,
                         top - PROF, x + W + PROF, top - PROF, x + W, top, chiaro);
            std::fprintf(out, "<polygon points=\"%d,%.1f %d,%.1f %d,%d %d,%d\" fill=\"%s\"/>", x + W, top, x + W + PROF,
                         top - PROF, x + W + PROF, BASE - PROF, x + W, BASE, colore);
        }
        // The bars keep the program's colours; the labels are white (the
        // highlighted team's yellow), which read better on the green.
        std::fprintf(out,
                     "<text transform=\"translate(%d %.1f) rotate(-90)\" fill=\"%s\" font-family=\"monospace\" "
                     "font-size=\"12\"%s>",
                     x + W / 2 + 4, top - PROF - 4, r.evidenza ? "#FFFF55" : "#FFFFFF",
                     r.evidenza ? " font-weight=\"bold\"" : "");
        n(r.nome);
        t(" ");
        i(r.punti);
        t("</text>\n");
    }
    std::fprintf(out, "<line x1=\"0\" y1=\"%d\" x2=\"640\" y2=\"%d\" stroke=\"#000000\"/>\n", BASE, BASE);
    t("</svg></div>\n</section>\n");
}

void avulsa(const Pubblicazione& p)
{
    t("<section id=\"sezione-avulsa\">\n<h2>Classifica avulsa</h2>\n<p class=\"nota regola\">");
    h(regola_spareggi(p.spareggi));
    t("</p>\n");
    t("<div class=\"scorre\"><table id=\"avulsa\">\n<thead><tr><th>Pos.</th><th class=\"nome\">SQUADRE</th>"
      "<th title=\"Punti\">P</th><th title=\"Differenza reti\">DR</th><th title=\"Goal fatti\">F</th></tr></thead>\n"
      "<tbody>\n");
    for (int k = 0; k < p.nsquadre; k++) {
        const RecordSquadra& r = p.avulsa[k].r;
        t(r.evidenza ? "<tr class=\"evidenza\">" : "<tr>");
        cella(k + 1);
        t("<td class=\"nome\">");
        n(r.nome);
        t("</td>");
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
          "<th colspan=\"2\" class=\"gruppo\">TOTALE</th></tr>\n<tr><th title=\"Punti\">P</th>"
          "<th title=\"Differenza reti\">DR</th>");
        lettere(1);
        t("<th title=\"Differenza reti\">DR</th><th title=\"Goal fatti\">F</th></tr></thead>\n<tbody>\n");
        for (int k = p.gruppi[g].prima; k < p.gruppi[g].prima + p.gruppi[g].quante; k++) {
            const RecordSquadra& r = p.avulsa[k].r;
            const RecordSquadra& s = p.scontri[k];
            t(r.evidenza ? "<tr class=\"evidenza\">" : "<tr>");
            cella(k + 1);
            t("<td class=\"nome\">");
            n(r.nome);
            t("</td>");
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

void recuperi(const Pubblicazione& p)
{
    static Incontro elenco[MAX_GIORNATE * MAX_INCONTRI];
    int quanti = da_recuperare(p, elenco);
    t("<section id=\"sezione-recuperi\">\n<h2>Partite da recuperare</h2>\n");
    if (quanti == 0) {
        t("<p>Nessuna partita da recuperare nelle giornate giocate.</p>\n</section>\n");
        return;
    }
    t("<div class=\"scorre\"><table id=\"recuperi\">\n<thead><tr><th>Giornata</th><th>N.</th>"
      "<th class=\"nome\">Casa</th><th class=\"nome\">Ospite</th><th class=\"nome\">Stato</th></tr></thead>\n"
      "<tbody>\n");
    for (int k = 0; k < quanti; k++) {
        int g = elenco[k].g, m = elenco[k].m;
        t("<tr>");
        cella(g + 1);
        cella(m + 1);
        t("<td class=\"nome\">");
        n(matrice[g][m][0]);
        t("</td><td class=\"nome\">");
        n(matrice[g][m][1]);
        t("</td><td class=\"testo\">");
        t(stato_in_parole(stato_incontro(risultati[g][m])));
        t("</td></tr>\n");
    }
    t("</tbody>\n</table></div>\n</section>\n");
}

void calendario(const Pubblicazione& p)
{
    t("<section id=\"sezione-calendario\">\n<h2>Calendario</h2>\n");
    if (p.giornate_definite == 0)
        t("<p>Nessuna giornata in calendario.</p>\n");
    t("<div class=\"giornate\">\n");
    int incontri = incontri_per_giornata(p.nsquadre);
    for (int g = 0; g < p.giornate_totali; g++) {
        if (!giornata_definita(g))
            continue;
        t("<div class=\"giornata\">\n<h3>");
        i(g + 1);
        t(g < p.giornate_totali / 2 ? "° Giornata <small>(andata)</small></h3>\n"
                                    : "° Giornata <small>(ritorno)</small></h3>\n");
        t("<table class=\"incontri\"><colgroup><col><col><col class=\"risultato\"></colgroup><tbody>\n");
        for (int m = 0; m < incontri; m++) {
            t("<tr><td class=\"nome\">");
            n(matrice[g][m][0]);
            t("</td><td class=\"nome\">");
            n(matrice[g][m][1]);
            t("</td><td>");
            h(in_utf8(risultato_mostrato(risultati[g][m]), LUNG_RISULTATO));
            t("</td></tr>\n");
        }
        t("</tbody></table>\n");
        int riposa = squadra_a_riposo(g, p.nsquadre);
        if (riposa >= 0) {
            t("<p class=\"riposa\">Riposa ");
            n(squadre[riposa]);
            t("</p>\n");
        }
        t("</div>\n");
    }
    t("</div>\n<p class=\"legenda\">N.V. risultato non valido · Ant. anticipo · Pos. rinviata</p>\n</section>\n");
}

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

void scontro(const Pubblicazione& p, const char* casa, const char* ospite)
{
    Incontro s;
    t("<td>");
    if (scontro_diretto(p, casa, ospite, &s)) {
        h(in_utf8(risultati[s.g][s.m], LUNG_RISULTATO));
        std::fprintf(out, " <small>(%d°)</small>", s.g + 1);
    }
    t("</td>");
}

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
        if (a == k)
            continue;
        const char* avversario = p.classifica[a].r.nome;
        Incontro x;
        t("<tr><td class=\"nome\">");
        n(avversario);
        t("</td>");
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

void schede(const Pubblicazione& p)
{
    t("<section id=\"sezione-squadre\">\n<h2>Dati statistici</h2>\n<div class=\"schede\">\n");
    for (int k = 0; k < p.nsquadre; k++)
        if (p.scheda < 0 || p.scheda == k)
            scheda(p, k);
    t("</div>\n</section>\n");
}

}  // namespace

void scrivi_pagina_html(std::FILE* f, const Pubblicazione& p)
{
    out = f;
    testa(p);
    classifica(p);
    grafico(p);
    avulsa(p);
    recuperi(p);
    calendario(p);
    schede(p);
    t("</main>\n<footer>Pubblicato con ligar-esporta " LIGAR_VERSIONE " dal campionato ");
    h(in_utf8(p.nome, LUNG_FILE));
    t(".</footer>\n</body>\n</html>\n");
}
