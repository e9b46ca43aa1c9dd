#include "support/torneo.h"

#include "support/campionato_script.h"

namespace prova {

const std::vector<std::string> NOMI_TORNEO = {"Rossi, Bianchi & C.", "\"La Stella\"",        "<Nord>", "Sud-Est 1921",
                                              "Val d'Aosta",         "Unione Sportiva Zeta", "Aurora"};

namespace {

// "Risultati" and one of its commands: "1" the whole matchday the program
// proposes, "2" early or "3" make-up matches of matchday g, passing over the
// first `scartate` matches offered. Each result a score or a marker.
std::string risultati(char comando, int g, const std::vector<std::string>& voci, int scartate = 0)
{
    std::string s = std::string("key R\nkey ") + comando + "\n";
    s += comando == '1' ? "key Enter\n" : "type " + std::to_string(g) + "\nkey Enter\n";
    for (int k = 0; k < scartate; k++)
        s += "key n\n";
    if (comando != '1')
        s += "key s\n";
    for (const std::string& v : voci) {
        if (v == "Pos.")
            s += "key p\n";
        else if (v == "N.V.")
            s += "key n\n";
        else
            s +=
                "type " + v.substr(0, v.find('-')) + "\nkey Enter\ntype " + v.substr(v.find('-') + 1) + "\nkey Enter\n";
        s += "key s\n";  // Confermi s/n
    }
    return s;
}

}  // namespace

std::string torneo_script()
{
    prova::NuovoCampionato c;
    c.squadre = NOMI_TORNEO;
    c.evidenzia = true;
    c.giornate = prova::andata_completa(7);
    std::string s = prova::script_nuovo_campionato(c);
    s += risultati('1', 1, {"2-1", "0-0", "1-3"}) + "key Esc\n";
    s += risultati('1', 2, {"1-0", "0-0", "Pos."}) + "key Esc\n";
    // Match 2 of matchday 3 played early; match 3 is offered next and declined.
    s += risultati('2', 3, {"3-1"}, 1) + "key n\nkey Esc\n";
    s += risultati('1', 3, {"0-2", "1-1"}) + "key Esc\n";
    s += risultati('1', 4, {"N.V.", "2-1", "1-1"}) + "key Esc\n";
    // The postponed match of matchday 2, made up; it is the last of its round.
    s += risultati('3', 2, {"2-2"}) + "key Esc\n";
    s += risultati('1', 5, {"4-0", "0-1", "2-2"}) + "key Esc\n";
    // The last match of matchday 7, played early.
    s += risultati('2', 7, {"0-1"}, 2) + "key Esc\n";
    // Two points off the third team of the list.
    s += "key R\nkey 5\ntype 3\nkey Enter\ntype 2\nkey Enter\nkey n\nkey Esc\n";
    // Saved, then out without saving again.
    s += "key F\nkey 2\ntype torneo\nkey Enter\nkey Esc\nkey s\nkey n\nkey x\n";
    return s;
}

}  // namespace prova
