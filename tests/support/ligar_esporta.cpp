/*
 * Runs the export command and turns its output back into plain values that tests can compare. The
 * CSV reader reports malformed text as test failures but goes on parsing, so it belongs inside a
 * running test. The listing is sorted because directory order is unspecified.
 */
#include "support/ligar_esporta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/cartella.h"

namespace fs = std::filesystem;

namespace prova {

Esito esporta(const std::vector<std::string>& argomenti, long limite_file)
{
    return esegui_comando(LIGAR_ESPORTA, argomenti, "", limite_file);
}

Tabella leggi_csv(const std::string& t)
{
    Tabella righe;
    std::vector<std::string> riga;
    std::string campo;
    size_t i = 0;
    // True between quotes, where commas and line ends are ordinary text.
    bool citato_ora = false;
    while (i < t.size()) {
        char c = t[i];
        if (citato_ora) {
            // The doubled quote must be tried before the closing one: "a""b" then gives a"b as one
            // field.
            if (c == '"' && i + 1 < t.size() && t[i + 1] == '"') {
                campo += '"';
                i += 2;
            } else if (c == '"') {
                citato_ora = false;
                i++;
            } else {
                campo += c;
                i++;
            }
            continue;
        }
        if (c == '"') {
            EXPECT_TRUE(campo.empty()) << "a quote inside a field that is not quoted, at byte " << i;
            citato_ora = true;
            i++;
        } else if (c == ',') {
            riga.push_back(campo);
            campo.clear();
            i++;
        } else if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
            riga.push_back(campo);
            campo.clear();
            righe.push_back(riga);
            riga.clear();
            i += 2;
        } else {
            EXPECT_TRUE(c != '\r' && c != '\n') << "a line end that is not CR LF, at byte " << i;
            campo += c;
            i++;
        }
    }
    EXPECT_FALSE(citato_ora) << "a quoted field left open";
    // Both are empty only after a CR LF or for empty text. Given a,b with no line end, riga holds
    // a, campo holds b, and that row is not returned.
    EXPECT_TRUE(campo.empty() && riga.empty()) << "the last row has no CR LF";
    return righe;
}

std::string decodifica_html(std::string s)
{
    // The ampersand comes last, so &amp;lt; ends as the literal text &lt; and is not decoded
    // twice.
    const std::pair<const char*, const char*> entita[] = {{"&lt;", "<"},  {"&gt;", ">"},          {"&quot;", "\""},
                                                          {"&#39;", "'"}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}};
    for (auto [e, c] : entita) {
        std::string da(e), a(c);
        // Moving past the replacement keeps it from being matched again: &amp;amp; becomes &amp;
        // and stops there.
        for (size_t k = 0; (k = s.find(da, k)) != std::string::npos; k += a.size())
            s.replace(k, da.size(), a);
    }
    return s;
}

std::vector<std::string> elenco(const std::string& cartella)
{
    std::vector<std::string> nomi;
    for (const auto& e : fs::directory_iterator(cartella))
        nomi.push_back(e.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

}  // namespace prova
