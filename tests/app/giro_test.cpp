// A tour of the program as a person would take it, from an empty start to
// the closing plate: every screen it passes is compared with its golden
// picture, and the files it saves, the reports it prints and the texts it
// draws with the copies kept beside the pictures. Any change in what the
// program shows, writes or prints shows up here, screen by screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/campionato_script.h"
#include "support/cartella.h"
#include "support/golden.h"
#include "support/programma.h"

namespace {

// The script and its shots, written a step at a time.
class Giro {
public:
    // Script lines, then a picture of where they leave the program.
    void passo(const std::string& righe, const std::string& foto)
    {
        s_ += righe;
        if (!righe.empty() && righe.back() != '\n')
            s_ += '\n';
        s_ += "shot " + foto + "\n";
    }
    void righe(const std::string& r) { s_ += r; }
    const std::string& script() const { return s_; }

private:
    std::string s_;
};

std::string punteggio(int casa, int ospite)
{
    return "type " + std::to_string(casa) + "\nkey Enter\ntype " + std::to_string(ospite) + "\nkey Enter\n";
}

std::string clic(int k) { return prova::clic_squadra(k) + "\n"; }

// A row of the team list of the statistics, which starts higher.
std::string clic_statistiche(int k) { return "click 100 " + std::to_string(50 + 13 * (k - 1)) + "\n"; }

// Accented names, as an Italian organiser types them.
const std::vector<std::string> SQUADRE = {"Forlì",   "Cantù", "Paternò", "Città di Castello", "Sant'Agata Militello",
                                          "Vigevano"};

// The first visit: empty refusals, help, a new championship of six teams
// with its archive, the whole first leg by hand and the second mirrored,
// results of every kind, standings, statistics, views, reports, the save.
std::string primo_giro()
{
    Giro g;
    g.passo("", "menu_vuoto");
    g.passo("key R", "risultati_rifiutati");
    g.righe("key x\n");
    g.passo("key C", "classifica_rifiutata");
    g.righe("key x\n");
    g.passo("key H", "help");
    for (int k = 1; k <= 8; k++)
        g.passo("key " + std::to_string(k), "help_" + std::to_string(k));
    g.righe("key Esc\n");
    g.passo("key O", "orologio");
    g.righe("key x\n");
    g.passo("key F", "files_scelta");
    g.righe("key Esc\n");

    // A new championship.
    g.passo("key G", "gestione_scelta");
    g.passo("key 1", "archivio_domanda");
    g.passo("key n", "numero_squadre");
    g.passo("key Backspace\ntype 6\nkey Enter", "punti_vittoria");
    g.passo("key Backspace\ntype 3\nkey Enter", "evidenzia_domanda");
    g.passo("key s", "nomi_vuoti");
    for (size_t i = 0; i < SQUADRE.size(); i++) {
        g.righe("type " + SQUADRE[i] + "\n");
        if (i == 3)
            g.passo("", "nome_a_meta");
        g.righe("key Enter\n");
    }
    g.passo("", "conferma_squadre");
    g.passo("key s", "salva_archivio_domanda");
    g.passo("key s", "nome_archivio");
    g.passo("type squadre\nkey Enter", "calendario_automatico_domanda");
    g.passo("key n", "calendario_vuoto");

    auto andata = prova::andata_completa(6);
    for (size_t r = 0; r < andata.size(); r++) {
        for (size_t m = 0; m < andata[r].size(); m++) {
            if (r == 0 && m == 0)
                g.passo(clic(andata[r][m].first), "calendario_casa_scelta");
            else
                g.righe(clic(andata[r][m].first));
            g.righe(clic(andata[r][m].second));
        }
        if (r == 0)
            g.passo("", "conferma_incontri");
        g.righe("key s\n");
        if (r == 0)
            g.passo("", "continuare_domanda");
        g.righe("key s\n");
    }
    g.passo("", "ritorno_automatico_domanda");
    g.passo("key s", "menu_con_campionato");

    // Views.
    g.passo("key V", "visualizza_scelta");
    g.passo("key c", "calendario_intero");
    g.passo("key +", "calendario_intero_avanti");
    g.righe("key Esc\n");
    g.passo("key V\nkey g", "giornata_domanda");
    g.passo("key Backspace\ntype 2\nkey Enter", "giornata_vista");
    g.righe("key x\n");

    // Results: two matchdays whole, one with a postponed match, a match
    // played early, the make-up, a correction and a penalty.
    g.passo("key R", "risultati_menu");
    g.passo("key 1", "giornata_completa_domanda");
    g.passo("key Enter", "giornata_completa");
    g.passo(punteggio(2, 1), "risultato_conferma");
    g.righe("key s\n" + punteggio(0, 0) + "key s\n" + punteggio(1, 3) + "key s\n");
    g.passo("", "risultati_menu_dopo");
    g.righe("key 1\nkey Enter\n" + punteggio(1, 0) + "key s\n");
    g.passo("key p", "rinvio");
    g.righe("key s\n" + punteggio(3, 3) + "key s\n");
    g.passo("key 2", "anticipo_domanda");
    g.passo("type 4\nkey Enter", "anticipo_offerto");
    g.righe("key n\nkey s\n");
    g.passo(punteggio(4, 2), "anticipo_conferma");
    g.righe("key s\nkey n\n");
    g.passo("key 3", "recupero_domanda");
    g.passo("type 2\nkey Enter", "recupero_offerto");
    g.righe("key s\n" + punteggio(2, 2) + "key s\n");
    g.passo("key 4", "correzione_domanda");
    g.passo("type 1\nkey Enter\ntype 3\nkey Enter", "correzione_incontro");
    g.passo("key s", "correzione_nuovo");
    g.righe(punteggio(0, 2) + "key s\n");
    g.passo("key 5", "penalita_domanda");
    g.passo("type 3\nkey Enter\ntype 2\nkey Enter", "penalita_ancora");
    g.righe("key n\nkey Esc\n");
    g.passo("", "menu_dopo_risultati");

    // Standings: the chart and every criterion.
    g.passo("key C", "classifica_scelta");
    g.passo("key 1", "grafico");
    g.righe("key x\n");
    g.passo("key C\nkey 2", "criteri");
    g.righe("key 0\n");
    g.passo("", "classifica_0");
    g.righe("key x\n");
    for (int k = 1; k <= 7; k++) {
        g.passo("key C\nkey 2\nkey " + std::to_string(k), "classifica_" + std::to_string(k));
        g.righe("key x\n");
    }

    // Team statistics and head-to-head.
    g.passo("key D", "statistiche_elenco");
    g.righe("wait 300\n" + clic_statistiche(1));
    g.passo("wait 300\n" + clic_statistiche(3), "statistiche_coppia");
    g.passo("key x", "statistiche_scontri");
    g.righe("key Esc\n");

    // Printed reports, each of the four.
    g.passo("key S", "stampa_menu");
    g.righe("key 1\n");
    g.righe("key S\nkey 2\n");
    g.passo("key S\nkey 3", "stampa_giornata_domanda");
    g.righe("key Backspace\ntype 2\nkey Enter\nkey S\nkey 4\n");
    g.passo("", "dopo_stampa");

    // The save.
    g.passo("key F\nkey 2", "salva_nome");
    g.passo("type giro\nkey Enter", "salvato");
    g.passo("key Esc", "uscire_domanda");
    g.passo("key s", "salvare_domanda");
    g.passo("key n", "targa");
    g.righe("key x\n");
    return g.script();
}

// The second visit, in the same folder: the listing, the load, the new
// championship offered the archive, the exit by the mouse.
std::string secondo_giro()
{
    Giro g;
    g.passo("key F\nkey 1", "carica_elenco");
    g.passo("type giro\nkey Enter", "caricato");
    g.passo("key G\nkey 1", "salvare_prima_domanda");
    g.passo("key n", "archivio_domanda_2");
    g.passo("key s", "archivio_elenco");
    g.passo("type squadre\nkey Enter", "archivio_caricato");
    g.passo("key s", "salva_archivio_domanda_2");
    g.righe("key n\n");
    g.passo("key n", "calendario_da_archivio");
    g.passo("click 180 401", "abbandono_domanda");
    g.passo("key s", "menu_dopo_abbandono");
    g.passo("click 290 365", "uscire_con_mouse");
    g.passo("key n", "uscita_rifiutata");
    g.righe("key Esc\nkey s\nkey n\nkey x\n");
    return g.script();
}

// The texts drawn, one a line: where, in which font and colour, and what;
// each shot's name where it was taken, to find a screen's texts.
std::string testi(const headless::HeadlessHost& h)
{
    std::string s;
    char testa[64];
    size_t foto = 0;
    for (const auto& e : h.texts()) {
        for (; foto < h.shots().size() && h.shots()[foto].t <= e.t; foto++)
            s += "== " + h.shots()[foto].name + "\n";
        std::snprintf(testa, sizeof testa, "%d,%d f%d/%d c%d ", e.x, e.y, e.font, e.size, e.colour);
        s += testa + e.utf8 + "\n";
    }
    return s;
}

void confronta_foto(const headless::HeadlessHost& h, const std::string& script)
{
    size_t attese = 0;
    for (size_t p = script.find("shot "); p != std::string::npos; p = script.find("shot ", p + 1))
        attese++;
    ASSERT_EQ(h.shots().size(), attese) << "the run stopped early: " << h.idle_reason();
    for (const auto& s : h.shots())
        EXPECT_EQ(prova::confronta_golden("giro/" + s.name, s.pixels.data()), "") << s.name;
}

TEST(Giro, EveryScreenFileReportAndTextAsBefore)
{
    prova::CartellaTemporanea cartella;
    headless::Options o;
    if (const char* d = std::getenv("LIGAR_SHOTS_DIR"))
        o.shots_dir = d;

    const std::string primo = primo_giro();
    auto h = prova::esegui(primo, o);
    EXPECT_EQ(h->end(), headless::RunEnd::Exited) << h->idle_reason();
    confronta_foto(*h, primo);
    EXPECT_EQ(h->capture_printer().jobs(), 4);
    EXPECT_EQ(prova::confronta_byte("giro/stampa.prn", h->capture_printer().bytes()), "");
    EXPECT_EQ(prova::confronta_byte("giro/testi_1.txt", testi(*h)), "");
    for (const char* f : {"giro.rsl", "giro.cal", "giro.rec", "squadre.abc"})
        EXPECT_EQ(prova::confronta_byte(std::string("giro/") + f, prova::leggi_file(f)), "") << f;

    const std::string secondo = secondo_giro();
    auto k = prova::esegui(secondo, o);
    EXPECT_EQ(k->end(), headless::RunEnd::Exited) << k->idle_reason();
    confronta_foto(*k, secondo);
    EXPECT_EQ(prova::confronta_byte("giro/testi_2.txt", testi(*k)), "");
}

}  // namespace
