// The published page opened in a real browser (Debian's Chromium, headless,
// a profile of its own, no network): the standings table as the browser
// built it from the page equals the CSV of the same championship, and the
// page, measured and pictured at two phones', a tablet's and a desktop's
// width, fits each. The JSON document of the same championships holds to
// its published schema.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/cartella.h"
#include "support/ligar_esporta.h"
#include "support/programma.h"
#include "support/torneo.h"

namespace {

namespace fs = std::filesystem;

int esegui(const std::string& comando)
{
    int stato = std::system(comando.c_str());
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

bool c_e(const std::string& programma) { return esegui("command -v " + programma + " >/dev/null 2>&1") == 0; }

// Chromium on a page of this folder; its profile made and removed here. It
// refuses its sandbox to root only, and users are not root.
void chromium(const std::string& pagina, const std::string& opzioni, const std::string& uscita)
{
    fs::path profilo = fs::absolute("profilo");
    fs::create_directory(profilo);
    std::string c =
        "timeout 120 chromium --headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --hide-scrollbars --user-data-dir='" +
        profilo.string() + "'" + (geteuid() == 0 ? " --no-sandbox" : "") + " " + opzioni + " 'file://" +
        fs::absolute(pagina).string() + "' >" + uscita + " 2>chromium.log";
    EXPECT_EQ(esegui(c), 0) << prova::leggi_file("chromium.log");
    fs::remove_all(profilo);
}

// The cells of the body rows of the table with that id, as the browser
// serialised its DOM: text only, tags inside a cell dropped.
prova::Tabella righe_della_tabella(const std::string& dom, const std::string& id)
{
    prova::Tabella righe;
    size_t p = dom.find("<table id=\"" + id + "\"");
    if (p == std::string::npos)
        return righe;
    size_t corpo = dom.find("<tbody>", p), fine = dom.find("</tbody>", p);
    for (size_t r = dom.find("<tr", corpo); r != std::string::npos && r < fine; r = dom.find("<tr", r + 1)) {
        size_t fine_riga = dom.find("</tr>", r);
        std::vector<std::string> celle;
        for (size_t c = dom.find("<td", r); c != std::string::npos && c < fine_riga; c = dom.find("<td", c + 1)) {
            size_t inizio = dom.find('>', c) + 1, chiusa = dom.find("</td>", inizio);
            std::string testo;
            bool in_tag = false;
            for (char ch : dom.substr(inizio, chiusa - inizio)) {
                if (ch == '<')
                    in_tag = true;
                else if (ch == '>')
                    in_tag = false;
                else if (!in_tag)
                    testo += ch;
            }
            celle.push_back(prova::decodifica_html(testo));
        }
        righe.push_back(celle);
    }
    return righe;
}

// Width and height from a PNG's header.
std::pair<int, int> misure_png(const std::string& file)
{
    std::string s = prova::leggi_file(file);
    if (s.size() < 24 || s.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto be = [&](size_t o) {
        return (static_cast<unsigned char>(s[o]) << 24) | (static_cast<unsigned char>(s[o + 1]) << 16) |
               (static_cast<unsigned char>(s[o + 2]) << 8) | static_cast<unsigned char>(s[o + 3]);
    };
    return {be(16), be(20)};
}

// The headline columns of the CSV standings, as the page shows them: the
// goal difference with its sign, the form as its letters.
prova::Tabella colonne_della_pagina(const prova::Tabella& csv)
{
    const std::vector<std::string> colonne = {"posizione",  "squadra",         "punti", "giocate",
                                              "vinte",      "pareggiate",      "perse", "gol_fatti",
                                              "gol_subiti", "differenza_reti", "forma"};
    std::vector<size_t> dove;
    for (const std::string& c : colonne)
        for (size_t k = 0; k < csv.at(0).size(); k++)
            if (csv[0][k] == c)
                dove.push_back(k);
    EXPECT_EQ(dove.size(), colonne.size());
    prova::Tabella t;
    for (size_t r = 1; r < csv.size(); r++) {
        std::vector<std::string> riga;
        for (size_t k : dove)
            riga.push_back(csv[r].at(k));
        int dr = std::stoi(riga[9]);
        riga[9] = dr > 0 ? "+" + riga[9] : riga[9];
        t.push_back(riga);
    }
    return t;
}

// What the page measures of itself once laid out, appended to a copy of it
// (the page itself runs no script). Headless Chromium lays out no window
// narrower than 500 px, so the copy is framed at the width to measure, and
// reports to the frame's parent.
const char* const MISURA = R"(<script>
addEventListener('load', () => {
  const vista = document.documentElement.clientWidth;
  let oltre = [];
  for (const e of document.querySelectorAll('body *')) {
    if (e.closest('.scorre') && !e.classList.contains('scorre')) continue;
    const r = e.getBoundingClientRect();
    if (r.width > 0 && r.right > vista + 0.5) oltre.push(e.tagName + (e.id ? '#' + e.id : '') + ' ' + Math.round(r.right));
  }
  const t = document.getElementById('classifica').getBoundingClientRect();
  const zone = [...document.querySelectorAll('#classifica tbody tr')].map(
      r => getComputedStyle(r.cells[0]).borderLeftColor + '/' + getComputedStyle(r).backgroundColor);
  const p = parent.document.createElement('pre');
  p.id = 'misure';
  p.textContent = JSON.stringify({vista, pagina: document.documentElement.scrollWidth, tabella: Math.ceil(t.right),
                                  oltre: oltre.slice(0, 5).join('; '), zone: zone.join(' ')});
  parent.document.body.append(p);
});
</script>)";

std::string in_attributo(const std::string& s)
{
    std::string r;
    for (char c : s)
        r += c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
    return r;
}

struct Misure {
    int vista = -1, pagina = -1, tabella = -1;
    std::string oltre, zone;
};

Misure misura(const std::string& pagina, int larghezza)
{
    std::string s = prova::leggi_file(pagina);
    s.insert(s.rfind("</body>"), MISURA);
    prova::scrivi_file("misura.html",
                       "<!DOCTYPE html><html><body style=\"margin:0\"><iframe style=\"border:0\" width=\"" +
                           std::to_string(larghezza) + "\" height=\"900\" srcdoc=\"" + in_attributo(s) +
                           "\"></iframe></body></html>");
    chromium("misura.html", "--window-size=1400,1000 --virtual-time-budget=5000 --dump-dom", "misura.dom");
    std::string dom = prova::decodifica_html(prova::leggi_file("misura.dom"));
    size_t p = dom.find("<pre id=\"misure\">");
    Misure m;
    if (p == std::string::npos)
        return m;
    std::string j = dom.substr(p, dom.find("</pre>", p) - p);
    auto numero = [&](const std::string& k) {
        size_t q = j.find("\"" + k + "\":");
        return q == std::string::npos ? -1 : std::stoi(j.substr(q + k.size() + 3));
    };
    auto testo = [&](const std::string& k) {
        size_t q = j.find("\"" + k + "\":\"");
        return q == std::string::npos ? std::string()
                                      : j.substr(q + k.size() + 4, j.find('"', q + k.size() + 4) - q - k.size() - 4);
    };
    m.vista = numero("vista");
    m.pagina = numero("pagina");
    m.tabella = numero("tabella");
    m.oltre = testo("oltre");
    m.zone = testo("zone");
    return m;
}

// The page in a real browser: its headline rows as the browser built them
// equal the CSV in the same order, by default the league's, under criterion
// 1 the program's; at a phone's, a tablet's and a desktop's width it is
// never wider than the screen, the headline table included.
void nel_browser(const std::string& nome, const std::vector<std::string>& zone = {})
{
    ASSERT_TRUE(c_e("chromium")) << "Chromium is missing: scripts/deps.sh installs it for the tests";
    for (const std::string criterio : {"", "1", "avulsa"}) {
        SCOPED_TRACE("criterion " + criterio);
        std::vector<std::string> a = {nome};
        if (!criterio.empty())
            a.insert(a.end(), {"-c", criterio});
        a.insert(a.end(), zone.begin(), zone.end());
        std::vector<std::string> pagina = a, tabella = a;
        pagina.insert(pagina.end(), {"-o", "pagina.html"});
        tabella.insert(tabella.end(), {"-f", "csv", "-t", "classifica"});
        ASSERT_EQ(prova::esporta(pagina).stato, 0);
        prova::Esito csv = prova::esporta(tabella);
        ASSERT_EQ(csv.stato, 0);
        prova::Tabella attese = colonne_della_pagina(prova::leggi_csv(csv.uscita));
        chromium("pagina.html", "--dump-dom", "dom.html");
        prova::Tabella lette = righe_della_tabella(prova::leggi_file("dom.html"), "classifica");
        EXPECT_EQ(lette, attese);
        EXPECT_FALSE(lette.empty());
    }
    std::vector<std::string> a = {nome, "-o", "pagina.html"};
    a.insert(a.end(), zone.begin(), zone.end());
    ASSERT_EQ(prova::esporta(a).stato, 0);
    // Pictures to look at: LIGAR_SHOTS_DIR keeps them.
    const char* cartella = std::getenv("LIGAR_SHOTS_DIR");
    for (int larghezza : {360, 390, 768, 1280}) {
        SCOPED_TRACE(std::to_string(larghezza) + " px");
        Misure m = misura("pagina.html", larghezza);
        EXPECT_EQ(m.vista, larghezza);
        EXPECT_LE(m.pagina, larghezza) << m.oltre;
        EXPECT_LE(m.tabella, larghezza) << "the headline table, without scrolling";
        EXPECT_GT(m.tabella, larghezza / 2);
        EXPECT_EQ(m.oltre, "");

        std::string png = nome + "-" + std::to_string(larghezza) + ".png";
        std::string dove = cartella ? (fs::path(cartella) / png).string() : fs::absolute(png).string();
        if (cartella)
            fs::create_directories(cartella);
        chromium("pagina.html", "--window-size=" + std::to_string(larghezza) + ",2400 --screenshot='" + dove + "'",
                 "/dev/null");
        EXPECT_EQ(misure_png(dove), std::make_pair(larghezza, 2400)) << dove;
    }
}

// The documents of every way of asking, against docs/ligar-esporta.schema.json.
void secondo_lo_schema(const std::string& nome)
{
    ASSERT_EQ(esegui("/usr/bin/python3 -c 'import jsonschema' 2>/dev/null"), 0)
        << "python3-jsonschema is missing: scripts/deps.sh installs it for the tests";
    std::string documenti;
    int k = 0;
    for (const std::vector<std::string>& a : {std::vector<std::string>{},
                                              {"-g", "3"},
                                              {"-c", "avulsa"},
                                              {"--zone", "promozione:1,retrocessione:5-6"},
                                              {"-c", "7", "-s", "Aurora"},
                                              {"-s", "Castelverde"}}) {
        std::vector<std::string> argomenti = {nome, "-f", "json"};
        argomenti.insert(argomenti.end(), a.begin(), a.end());
        prova::Esito e = prova::esporta(argomenti);
        if (e.stato != 0)
            continue;  // a team of the other championship
        std::string file = "documento" + std::to_string(k++) + ".json";
        prova::scrivi_file(file, e.uscita);
        documenti += " " + file;
    }
    ASSERT_GE(k, 4);
    std::string comando = "/usr/bin/python3 '" + std::string(LIGAR_SOURCE_DIR) + "/tests/esporta/valida_schema.py' '" +
                          LIGAR_SOURCE_DIR + "/docs/ligar-esporta.schema.json'" + documenti + " >schema.log 2>&1";
    EXPECT_EQ(esegui(comando), 0) << prova::leggi_file("schema.log");
}

TEST(Browser, TheSampleChampionship)
{
    prova::CartellaTemporanea c;
    for (const char* e : {".rsl", ".cal", ".rec"})
        fs::copy_file(std::string(LIGAR_SOURCE_DIR) + "/data/esempio/esempio" + e, std::string("esempio") + e);
    nel_browser("esempio");
    secondo_lo_schema("esempio");
}

TEST(Browser, AChampionshipMadeThroughTheProgramWithNamesToEscape)
{
    prova::CartellaTemporanea c;
    auto h = prova::esegui(prova::torneo_script());
    ASSERT_EQ(h->exit_code(), 0);
    nel_browser("torneo", {"--zone", "promozione:1,playoff:2-3,retrocessione:6-7"});
    secondo_lo_schema("torneo");

    // The zones drawn as the browser paints them: a stripe of the zone's
    // colour and its tint; the rows between them white.
    ASSERT_EQ(
        prova::esporta({"torneo", "--zone", "promozione:1,playoff:2-3,retrocessione:6-7", "-o", "zone.html"}).stato, 0);
    Misure m = misura("zone.html", 390);
    EXPECT_EQ(
        m.zone,
        "rgb(0, 170, 0)/rgb(224, 244, 224) rgb(0, 170, 170)/rgb(221, 243, 243) rgb(0, 170, 170)/rgb(221, 243, 243) "
        "rgba(0, 0, 0, 0)/rgb(255, 255, 255) rgba(0, 0, 0, 0)/rgb(255, 255, 255) "
        "rgb(170, 0, 0)/rgb(246, 222, 222) rgb(170, 0, 0)/rgb(246, 222, 222)");
}

}  // namespace
