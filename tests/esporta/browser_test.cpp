// The published page opened in a real browser (Debian's Chromium, headless,
// a profile of its own, no network): the standings table as the browser
// built it from the page equals the CSV of the same championship, and the
// page is pictured at a phone's and a desktop's width. The JSON document of
// the same championships holds to its published schema.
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

void nel_browser(const std::string& nome)
{
    ASSERT_TRUE(c_e("chromium")) << "Chromium is missing: scripts/deps.sh installs it for the tests";
    for (auto [criterio, tabella] :
         std::vector<std::pair<std::string, std::string>>{{"1", "classifica"}, {"avulsa", "classifica"}}) {
        SCOPED_TRACE("criterion " + criterio);
        ASSERT_EQ(prova::esporta({nome, "-c", criterio, "-o", "pagina.html"}).stato, 0);
        prova::Esito csv = prova::esporta({nome, "-c", criterio, "-f", "csv", "-t", tabella});
        ASSERT_EQ(csv.stato, 0);
        prova::Tabella attese = prova::leggi_csv(csv.uscita);
        attese.erase(attese.begin());
        chromium("pagina.html", "--dump-dom", "dom.html");
        prova::Tabella lette = righe_della_tabella(prova::leggi_file("dom.html"), "classifica");
        EXPECT_EQ(lette, attese);
        EXPECT_FALSE(lette.empty());
    }
    // Pictures to look at: LIGAR_SHOTS_DIR keeps them.
    const char* cartella = std::getenv("LIGAR_SHOTS_DIR");
    for (auto [larghezza, altezza] : std::vector<std::pair<int, int>>{{390, 2400}, {1280, 2400}}) {
        std::string png = nome + "-" + std::to_string(larghezza) + ".png";
        std::string dove = cartella ? (fs::path(cartella) / png).string() : fs::absolute(png).string();
        if (cartella)
            fs::create_directories(cartella);
        chromium("pagina.html",
                 "--window-size=" + std::to_string(larghezza) + "," + std::to_string(altezza) + " --screenshot='" +
                     dove + "'",
                 "/dev/null");
        EXPECT_EQ(misure_png(dove), std::make_pair(larghezza, altezza)) << dove;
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
    nel_browser("torneo");
    secondo_lo_schema("torneo");
}

}  // namespace
