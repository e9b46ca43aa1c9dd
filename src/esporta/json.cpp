// One document, laid out as docs/ligar-esporta.schema.json describes it.
#include <cstring>
#include <string>

#include "esporta/colonne.h"
#include "esporta/scrittura.h"
#include "esporta/testo.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "rules/scontri.h"

namespace {

constexpr int FORMATO_DOCUMENTO = 1;
// Levels go from 0 to 7. The deepest is the "scontri" object of avulsa: document 1, avulsa 2,
// gruppi 3, group 4, squadre 5, team 6, scontri 7. Nesting anything inside it needs a larger value
// here.
constexpr int PROFONDITA = 8;

// Shared, with livello and vuoto, by the functions below, so only one document at a time can be
// written.
std::FILE* out;
int livello;
bool vuoto[PROFONDITA];  // nothing written yet at that level

void a_capo()
{
    std::fputc('\n', out);
    for (int k = 0; k < livello; k++)
        std::fputs("  ", out);
}

// Before a member or an element: the comma and the line of the level.
void prossimo(const char* chiave)
{
    // The comma goes before an item and not after it, since the writer does not know which one is
    // the last.
    if (!vuoto[livello])
        std::fputc(',', out);
    vuoto[livello] = false;
    a_capo();
    // Null for an element of a list, which has no key.
    if (chiave) {
        scrivi_json(out, chiave);
        std::fputs(": ", out);
    }
}

void apri(const char* chiave, char c)
{
    // Must come before the level rises: the comma and the indentation belong to the level outside.
    prossimo(chiave);
    std::fputc(c, out);
    vuoto[++livello] = true;
}

void chiudi(char c)
{
    // Goes back a level first, so the closing sign lines up with the line that opened it. With
    // nothing inside it stays on that line, as in "[]".
    bool era_vuoto = vuoto[livello--];
    if (!era_vuoto)
        a_capo();
    std::fputc(c, out);
}

// Each opening needs its own fine_oggetto or fine_lista: without it livello stays too high, and
// the commas and indentation that follow are those of the wrong level.
void oggetto(const char* chiave = nullptr) { apri(chiave, '{'); }
void fine_oggetto() { chiudi('}'); }
void lista(const char* chiave) { apri(chiave, '['); }
void fine_lista() { chiudi(']'); }

void intero(const char* chiave, int v)
{
    prossimo(chiave);
    std::fprintf(out, "%d", v);
}

void testo(const char* chiave, const std::string& s)
{
    prossimo(chiave);
    scrivi_json(out, s);
}

void nome(const char* chiave, const char* campo) { testo(chiave, nome_utf8(campo)); }

void nullo(const char* chiave)
{
    prossimo(chiave);
    std::fputs("null", out);
}

void vero_falso(const char* chiave, bool v)
{
    prossimo(chiave);
    std::fputs(v ? "true" : "false", out);
}

// Writes an object with the fields from da up to, but not including, a: each Campo gives the key
// and the member of r to read.
void gruppo(const char* chiave, const RecordSquadra& r, const Campo* c, int da, int a)
{
    oggetto(chiave);
    for (int k = da; k < a; k++)
        intero(c[k].json, r.*c[k].campo);
    fine_oggetto();
}

// The counters of a team, shared by the standings and the team sheets.
void statistiche(const RigaClassifica& riga)
{
    // Adds members to an object the caller has opened, and leaves it open for the caller's own.
    const RecordSquadra& r = riga.r;
    nome("squadra", r.nome);
    vero_falso("evidenziata", r.evidenza != 0);
    intero("punti", r.punti);
    intero("penalita", riga.penalita);
    gruppo("totale", r, campi_totale, 0, 6);
    gruppo("casa", r, campi_casa, 0, 7);
    gruppo("fuori", r, campi_fuori, 0, 7);
    intero("media_inglese", r.media_inglese);
    intero("differenza_reti", r.gol_fatti - r.gol_subiti);
}

void criterio(const Pubblicazione& p)
{
    oggetto("criterio");
    testo("codice", codice_della_classifica(p));
    testo("etichetta", etichetta_della_classifica(p));
    fine_oggetto();
}

void classifica(const Pubblicazione& p)
{
    oggetto("classifica");
    intero("giornata", p.giornata);
    vero_falso("ricalcolata", p.ricalcolata);
    criterio(p);
    const char* nota = nota_penalita(p);
    // A null and not a missing key, so a reader finds "nota_penalita" in both cases.
    if (nota)
        testo("nota_penalita", nota);
    else
        nullo("nota_penalita");
    lista("zone");
    for (int k = 0; k < p.zone.n; k++) {
        oggetto();
        testo("tipo", nome_zona(p.zone.zona[k].tipo));
        testo("etichetta", etichetta_zona(p.zone.zona[k].tipo));
        intero("da", p.zone.zona[k].da);
        intero("a", p.zone.zona[k].a);
        fine_oggetto();
    }
    fine_lista();
    lista("righe");
    for (int i = 0; i < p.nsquadre; i++) {
        oggetto();
        intero("posizione", i + 1);
        statistiche(p.classifica[i]);
        lista("forma");
        // One string for each character, up to the closing zero.
        for (const char* f = p.forma[i]; *f; f++)
            testo(nullptr, std::string(1, *f));
        fine_lista();
        const Zona* z = zona_di(p.zone, i + 1);
        if (z)
            testo("zona", nome_zona(z->tipo));
        else
            nullo("zona");
        fine_oggetto();
    }
    fine_lista();
    fine_oggetto();
}

void avulsa(const Pubblicazione& p)
{
    oggetto("avulsa");
    lista("spareggi");
    for (int k = 0; k < p.spareggi.n; k++)
        testo(nullptr, nome_spareggio(p.spareggi.voce[k]));
    fine_lista();
    testo("regola", regola_spareggi(p.spareggi));
    lista("ordine");
    // Just the names: their place in this list is the position p.avulsa gives them.
    for (int i = 0; i < p.nsquadre; i++)
        nome(nullptr, p.avulsa[i].r.nome);
    fine_lista();
    lista("gruppi");
    for (int k = 0; k < p.ngruppi; k++) {
        oggetto();
        intero("punti", p.gruppi[k].punti);
        lista("squadre");
        // prima and quante mark a stretch of p.avulsa, and p.scontri is read at the same index, so
        // the two arrays must keep the same order. With prima 2 and quante 3, rows 2 to 4 come out
        // as positions 3 to 5.
        for (int i = p.gruppi[k].prima; i < p.gruppi[k].prima + p.gruppi[k].quante; i++) {
            const RecordSquadra& r = p.avulsa[i].r;
            const RecordSquadra& s = p.scontri[i];
            oggetto();
            intero("posizione", i + 1);
            nome("squadra", r.nome);
            oggetto("scontri");
            // Inside "scontri" the figures come from s; the goal difference and the goals written
            // after it come from r.
            intero("punti", s.punti);
            intero("differenza_reti", s.gol_fatti - s.gol_subiti);
            for (int c = 0; c < 6; c++)
                intero(campi_totale[c].json, s.*campi_totale[c].campo);
            fine_oggetto();
            intero("differenza_reti", r.gol_fatti - r.gol_subiti);
            intero("gol_fatti", r.gol_fatti);
            fine_oggetto();
        }
        fine_lista();
        fine_oggetto();
    }
    fine_lista();
    fine_oggetto();
}

// A match with its result as the files keep it.
// With `elenco` 0 or 1, a pending match says which list it is on.
void incontro(int g, int m, bool con_giornata, int elenco = -1)
{
    // g and m count from 0, the numbers written from 1.
    oggetto();
    if (con_giornata)
        intero("giornata", g + 1);
    intero("incontro", m + 1);
    nome("casa", matrice[g][m][0]);
    nome("ospite", matrice[g][m][1]);
    StatoIncontro s = stato_incontro(risultati[g][m]);
    testo("stato", codice_stato(s));
    if (s == DA_GIOCARE)
        nullo("risultato");
    else
        testo("risultato", in_utf8(risultati[g][m], LUNG_RISULTATO));
    // The goals are read only from a score. In the other states "gol_casa" and "gol_ospite" are
    // absent, not null, while "risultato" is there in every case.
    if (s == PUNTEGGIO) {
        int h, a;
        leggi_risultato(risultati[g][m], &h, &a);
        intero("gol_casa", h);
        intero("gol_ospite", a);
    }
    if (elenco >= 0)
        testo("elenco", elenco ? "da_recuperare" : "da_giocare");
    fine_oggetto();
}

void calendario(const Pubblicazione& p)
{
    lista("calendario");
    int incontri = incontri_per_giornata(p.nsquadre);
    for (int g = 0; g < p.giornate_totali; g++) {
        // Rounds not defined are left out, so a round's place in the list may differ from its
        // number: "giornata" is the one to go by.
        if (!giornata_definita(g))
            continue;
        oggetto();
        intero("giornata", g + 1);
        // With 34 rounds, g from 0 to 16, that is rounds 1 to 17, gives "andata" and the others
        // "ritorno".
        testo("girone", g < p.giornate_totali / 2 ? "andata" : "ritorno");
        lista("incontri");
        for (int m = 0; m < incontri; m++)
            incontro(g, m, false);
        fine_lista();
        int riposa = squadra_a_riposo(g, p.nsquadre);
        if (riposa >= 0)
            nome("riposa", squadre[riposa]);
        else
            nullo("riposa");
        fine_oggetto();
    }
    fine_lista();
}

void recuperi(const Pubblicazione& p)
{
    // Sized for every match of every round, and static to keep it off the stack. Only the first n
    // entries count after the call.
    static Incontro elenco[MAX_GIORNATE * MAX_INCONTRI];
    int n = da_recuperare(p, elenco);
    lista("da_recuperare");
    // The answer of da_rigiocare serves as incontro's elenco: 1 writes "da_recuperare", 0
    // "da_giocare".
    for (int k = 0; k < n; k++)
        incontro(elenco[k].g, elenco[k].m, true, da_rigiocare(stato_incontro(risultati[elenco[k].g][elenco[k].m])));
    fine_lista();
}

void scontro(const Pubblicazione& p, const char* chiave, const char* casa, const char* ospite)
{
    Incontro i;
    // The order of the names matters: casa is the home side. schede calls this twice with the
    // names swapped, to get both matches of a pair; one not found becomes a null under its key.
    if (!scontro_diretto(p, casa, ospite, &i)) {
        nullo(chiave);
        return;
    }
    oggetto(chiave);
    intero("giornata", i.g + 1);
    testo("risultato", in_utf8(risultati[i.g][i.m], LUNG_RISULTATO));
    fine_oggetto();
}

void schede(const Pubblicazione& p)
{
    lista("schede");
    for (int i = 0; i < p.nsquadre; i++) {
        // A negative scheda asks for all the teams; otherwise it is the index in the standings of
        // the one wanted.
        if (p.scheda >= 0 && p.scheda != i)
            continue;
        oggetto();
        statistiche(p.classifica[i]);
        Segni s = segni_squadra(p.classifica[i].r);
        oggetto("segni");
        intero("1", s.uno);
        intero("X", s.x);
        intero("2", s.due);
        fine_oggetto();
        lista("scontri");
        const char* a = p.classifica[i].r.nome;
        for (int k = 0; k < p.nsquadre; k++) {
            if (k == i)
                continue;
            const char* b = p.classifica[k].r.nome;
            oggetto();
            nome("avversario", b);
            scontro(p, "in_casa", a, b);
            scontro(p, "fuori", b, a);
            fine_oggetto();
        }
        fine_lista();
        fine_oggetto();
    }
    fine_lista();
}

void campionato(const Pubblicazione& p)
{
    oggetto("campionato");
    testo("nome", in_utf8(p.nome, LUNG_FILE));
    intero("squadre", p.nsquadre);
    intero("punti_vittoria", p.punti_vittoria);
    intero("giornate_totali", p.giornate_totali);
    intero("giornate_inserite", p.giornate_definite);
    intero("giornate_giocate", p.giornate_giocate);
    intero("giornate_con_risultati", p.giornate_con_risultati);
    testo("aggiornamento", data_iso(p.aggiornamento));
    // squ_vis holds either a team's name or the NESSUNA_EVIDENZA marker, which must not come out
    // as a name.
    if (std::strcmp(squ_vis, NESSUNA_EVIDENZA))
        nome("squadra_evidenziata", squ_vis);
    else
        nullo("squadra_evidenziata");
    fine_oggetto();
}

}  // namespace

void scrivi_documento_json(std::FILE* f, const Pubblicazione& p)
{
    // The state is set again for each document, before anything is written.
    out = f;
    livello = 0;
    vuoto[0] = true;
    // The outer brace is written by hand because oggetto would put a line break before it. Level 1
    // is then opened as apri does, so the fine_oggetto at the end closes it.
    std::fputc('{', out);
    vuoto[++livello] = true;
    testo("formato", "ligar-esporta");
    intero("versione_formato", FORMATO_DOCUMENTO);
    campionato(p);
    classifica(p);
    avulsa(p);
    calendario(p);
    recuperi(p);
    schede(p);
    fine_oggetto();
    std::fputc('\n', out);
}
