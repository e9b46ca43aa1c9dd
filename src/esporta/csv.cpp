// RFC 4180: a header row, fields separated by commas, quoted when they hold
// a comma, a quote or a line end, every row ended by CR LF.
#include <cstring>
#include <string>

#include "esporta/colonne.h"
#include "esporta/opzioni.h"
#include "esporta/scrittura.h"
#include "esporta/testo.h"
#include "rules/forma.h"
#include "rules/scontri.h"

namespace {

// The file and the "first field of the row" flag are shared by all the helpers below, so only one
// table can be written at a time; scrivi_tabella_csv sets both before any field goes out.
std::FILE* out;
bool primo = true;

// The comma goes before a field, except the first of a row. An empty string still counts as a
// field, which is how the tables keep their columns aligned when a value is missing.
void campo(const std::string& s)
{
    if (!primo)
        std::fputc(',', out);
    scrivi_csv(out, s);
    primo = false;
}

void campo(int v) { campo(std::to_string(v)); }
void campo_nome(const char* nome) { campo(testo_per_foglio(nome_utf8(nome))); }
void campo_risultato(const char* entry) { campo(in_utf8(risultato_mostrato(entry), LUNG_RISULTATO)); }

// Besides ending the line it rearms primo; a row left without this call would run on into the next
// one.
void fine_riga()
{
    std::fputs("\r\n", out);
    primo = true;
}

void intestazione(std::initializer_list<const char*> nomi)
{
    for (const char* n : nomi)
        campo(n);
}

// The range is half open: da 1 and a 7 on campi_casa write indexes 1 to 6 and so leave out
// punti_casa.
void intestazione(const Campo* c, int da, int a)
{
    for (int k = da; k < a; k++)
        campo(c[k].csv);
}

// Takes the same range as the heading above; a table must pass identical bounds to both, or its
// values slide under the wrong names.
void valori(const RecordSquadra& r, const Campo* c, int da, int a)
{
    for (int k = da; k < a; k++)
        campo(r.*c[k].campo);
}

// The heading and the row below are two separate lists in the same order: a column added to one
// has to be added to the other at the same place.
void classifica(const Pubblicazione& p)
{
    intestazione({"posizione", "squadra", "punti"});
    intestazione(campi_totale, 0, 6);
    intestazione(campi_casa, 1, 7);
    intestazione(campi_fuori, 1, 7);
    intestazione({"media_inglese", "penalita", "differenza_reti", "forma", "zona"});
    fine_riga();
    for (int i = 0; i < p.nsquadre; i++) {
        const RecordSquadra& r = p.classifica[i].r;
        campo(i + 1);
        campo_nome(r.nome);
        campo(r.punti);
        valori(r, campi_totale, 0, 6);
        valori(r, campi_casa, 1, 7);
        valori(r, campi_fuori, 1, 7);
        campo(con_segno(r.media_inglese));
        campo(p.classifica[i].penalita);
        campo(r.gol_fatti - r.gol_subiti);
        campo(p.forma[i]);
        // zona_di wants the position counted from 1. A team in no zone gets an empty field, so the
        // row keeps its length.
        const Zona* z = zona_di(p.zone, i + 1);
        campo(z ? nome_zona(z->tipo) : "");
        fine_riga();
    }
}

void avulsa(const Pubblicazione& p)
{
    intestazione({"gruppo", "posizione", "squadra", "punti", "scontri_punti", "scontri_differenza", "scontri_giocate",
                  "scontri_vinte", "scontri_pareggiate", "scontri_perse", "scontri_gol_fatti", "scontri_gol_subiti",
                  "differenza_reti", "gol_fatti"});
    fine_riga();
    for (int k = 0; k < p.ngruppi; k++) {
        // i runs over the whole table, not within the group: a group with prima 3 and quante 2
        // writes positions 4 and 5. The same i indexes avulsa and scontri, which must therefore be
        // in the same order.
        for (int i = p.gruppi[k].prima; i < p.gruppi[k].prima + p.gruppi[k].quante; i++) {
            const RecordSquadra& r = p.avulsa[i].r;
            const RecordSquadra& s = p.scontri[i];
            campo(k + 1);
            campo(i + 1);
            campo_nome(r.nome);
            campo(r.punti);
            campo(s.punti);
            campo(s.gol_fatti - s.gol_subiti);
            // These six counters come from s, the matches within the group, while the last two
            // columns return to r, the team's full record.
            valori(s, campi_totale, 0, 6);
            campo(r.gol_fatti - r.gol_subiti);
            campo(r.gol_fatti);
            fine_riga();
        }
    }
}

void calendario(const Pubblicazione& p)
{
    intestazione({"giornata", "incontro", "casa", "ospite", "risultato", "stato", "riposa"});
    fine_riga();
    int incontri = incontri_per_giornata(p.nsquadre);
    for (int g = 0; g < p.giornate_totali; g++) {
        // An undefined round is skipped without renumbering: if round 3 is missing, the rows go
        // from giornata 2 to 4.
        if (!giornata_definita(g))
            continue;
        // Found once per round and repeated on each of its rows; a negative index means that no
        // team rests, and gives an empty field.
        int riposa = squadra_a_riposo(g, p.nsquadre);
        for (int m = 0; m < incontri; m++) {
            campo(g + 1);
            campo(m + 1);
            campo_nome(matrice[g][m][0]);
            campo_nome(matrice[g][m][1]);
            campo_risultato(risultati[g][m]);
            campo(codice_stato(stato_incontro(risultati[g][m])));
            campo(riposa >= 0 ? testo_per_foglio(nome_utf8(squadre[riposa])) : "");
            fine_riga();
        }
    }
}

void recuperi(const Pubblicazione& p)
{
    intestazione({"giornata", "incontro", "casa", "ospite", "stato", "risultato", "elenco"});
    fine_riga();
    // Sized for every match of the longest calendar, so da_recuperare can list them all; being
    // static, the array stays off the stack.
    static Incontro elenco[MAX_GIORNATE * MAX_INCONTRI];
    int n = da_recuperare(p, elenco);
    for (int k = 0; k < n; k++) {
        int g = elenco[k].g, m = elenco[k].m;
        campo(g + 1);
        campo(m + 1);
        campo_nome(matrice[g][m][0]);
        campo_nome(matrice[g][m][1]);
        campo(codice_stato(stato_incontro(risultati[g][m])));
        campo_risultato(risultati[g][m]);
        campo(da_rigiocare(stato_incontro(risultati[g][m])) ? "da_recuperare" : "da_giocare");
        fine_riga();
    }
}

// A negative scheda selects every team; otherwise it is an index in the standings, the same i the
// loops use, not a team number.
bool con_scheda(const Pubblicazione& p, int i) { return p.scheda < 0 || p.scheda == i; }

void squadre_tabella(const Pubblicazione& p)
{
    intestazione({"squadra", "punti", "penalita"});
    intestazione(campi_totale, 0, 6);
    intestazione({"media_inglese"});
    // Here the home and away groups start from index 0, so their points are included, unlike in
    // the standings table.
    intestazione(campi_casa, 0, 7);
    intestazione(campi_fuori, 0, 7);
    intestazione({"segno_1", "segno_x", "segno_2"});
    fine_riga();
    for (int i = 0; i < p.nsquadre; i++) {
        if (!con_scheda(p, i))
            continue;
        const RecordSquadra& r = p.classifica[i].r;
        campo_nome(r.nome);
        campo(r.punti);
        campo(p.classifica[i].penalita);
        valori(r, campi_totale, 0, 6);
        campo(con_segno(r.media_inglese));
        valori(r, campi_casa, 0, 7);
        valori(r, campi_fuori, 0, 7);
        Segni s = segni_squadra(r);
        campo(s.uno);
        campo(s.x);
        campo(s.due);
        fine_riga();
    }
}

// Both branches write exactly two fields, round and result, so a pair without a match still fills
// its columns.
void scontro(const Pubblicazione& p, const char* casa, const char* ospite)
{
    Incontro i;
    if (scontro_diretto(p, casa, ospite, &i)) {
        campo(i.g + 1);
        campo(in_utf8(risultati[i.g][i.m], LUNG_RISULTATO));
    } else {
        campo("");
        campo("");
    }
}

void scontri(const Pubblicazione& p)
{
    intestazione(
        {"squadra", "avversario", "giornata_in_casa", "risultato_in_casa", "giornata_fuori", "risultato_fuori"});
    fine_riga();
    for (int i = 0; i < p.nsquadre; i++) {
        if (!con_scheda(p, i))
            continue;
        const char* a = p.classifica[i].r.nome;
        // Every ordered pair of teams gets a row: with 4 teams there are 12, and each match shows
        // up under both teams. With a single card chosen only that team's 3 rows remain.
        for (int k = 0; k < p.nsquadre; k++) {
            const char* b = p.classifica[k].r.nome;
            if (k == i)
                continue;
            campo_nome(a);
            campo_nome(b);
            scontro(p, a, b);
            // With the names swapped, the same search finds the match that a plays away.
            scontro(p, b, a);
            fine_riga();
        }
    }
}

void voce(const char* nome, const std::string& valore)
{
    campo(nome);
    campo(valore);
    fine_riga();
}

void campionato(const Pubblicazione& p)
{
    intestazione({"voce", "valore"});
    fine_riga();
    voce("nome", testo_per_foglio(in_utf8(p.nome, LUNG_FILE)));
    voce("squadre", std::to_string(p.nsquadre));
    voce("punti_vittoria", std::to_string(p.punti_vittoria));
    voce("giornate_totali", std::to_string(p.giornate_totali));
    voce("giornate_inserite", std::to_string(p.giornate_definite));
    voce("giornate_giocate", std::to_string(p.giornate_giocate));
    voce("giornate_con_risultati", std::to_string(p.giornate_con_risultati));
    voce("giornata_classifica", std::to_string(p.giornata));
    voce("ricalcolata", p.ricalcolata ? "si" : "no");
    voce("criterio", codice_della_classifica(p));
    voce("etichetta_criterio", etichetta_della_classifica(p));
    std::string lista;
    // The names are joined into one field; the commas between them belong to the value, and
    // scrivi_csv quotes it.
    for (int k = 0; k < p.spareggi.n; k++)
        lista += std::string(k ? "," : "") + nome_spareggio(p.spareggi.voce[k]);
    voce("spareggi", lista);
    voce("regola_spareggi", regola_spareggi(p.spareggi));
    const char* nota = nota_penalita(p);
    voce("penalita", nota ? nota : "");
    voce("aggiornamento", data_iso(p.aggiornamento));
    std::string zone;
    // Each zone becomes its name, a colon and its first and last positions, as in "name:1-4", with
    // commas between zones.
    for (int k = 0; k < p.zone.n; k++)
        zone += std::string(k ? "," : "") + nome_zona(p.zone.zona[k].tipo) + ":" + std::to_string(p.zone.zona[k].da) +
                "-" + std::to_string(p.zone.zona[k].a);
    voce("zone", zone);
    voce("squadra_evidenziata", std::strcmp(squ_vis, NESSUNA_EVIDENZA) ? testo_per_foglio(nome_utf8(squ_vis)) : "");
}

}  // namespace

void scrivi_tabella_csv(std::FILE* f, const Pubblicazione& p, int tabella)
{
    out = f;
    primo = true;
    // A number that matches no case writes nothing and leaves the file empty.
    switch (tabella) {
    case TABELLA_CLASSIFICA: classifica(p); break;
    case TABELLA_AVULSA: avulsa(p); break;
    case TABELLA_CALENDARIO: calendario(p); break;
    case TABELLA_RECUPERI: recuperi(p); break;
    case TABELLA_SQUADRE: squadre_tabella(p); break;
    case TABELLA_SCONTRI: scontri(p); break;
    case TABELLA_CAMPIONATO: campionato(p); break;
    }
}
