#include "support/campionato_script.h"

#include <stdexcept>

namespace prova {

namespace {

int giornate_totali(int n) { return n % 2 ? 2 * n : 2 * n - 2; }

void riga(std::string& s, const std::string& r)
{
    s += r;
    s += '\n';
}

// Rounds from index `prima` (from 0) on, as the round entry asks for them.
std::string giornate_script(int n, int prima, const std::vector<Giornata>& giornate, bool ritorno_automatico)
{
    int r = giornate_totali(n), h = r / 2;
    int dopo = prima + static_cast<int>(giornate.size());  // where the entry stands after them
    if (dopo > r)
        throw std::invalid_argument("more rounds than the calendar has");
    if (ritorno_automatico && prima <= h && dopo > h)
        throw std::invalid_argument("the second leg is mirrored: give its rounds with ritorno_automatico = false");
    if (giornate.empty() && !(ritorno_automatico && prima == h))
        throw std::invalid_argument("at least one round must be entered");
    std::string s;
    for (size_t k = 0; k < giornate.size(); k++) {
        int g = prima + static_cast<int>(k);
        if (g == h)
            riga(s, "key n");  // Vuoi la compilazione automatica ?
        if (giornate[k].size() != static_cast<size_t>(n / 2))
            throw std::invalid_argument("a round holds n / 2 matches");
        for (const Incontro& i : giornate[k]) {
            riga(s, clic_squadra(i.first));
            riga(s, clic_squadra(i.second));
        }
        riga(s, "key s");  // Confermi gli incontri ?
        // Vuoi continuare ? Going on past the last round given only when the
        // program mirrors the first leg next, or when no round is left.
        bool ultima = g + 1 == dopo;
        riga(s, !ultima || (dopo == h && ritorno_automatico) || dopo == r ? "key s" : "key n");
    }
    if (dopo == h && ritorno_automatico)
        riga(s, "key s");  // Vuoi la compilazione automatica ?
    return s;
}

}  // namespace

std::string clic_squadra(int k)
{
    // Inside the line of team k and left of the "ESC" button, which shares
    // the height of the last rows.
    return "click 100 " + std::to_string(152 + 13 * (k - 1));
}

std::string script_nuovo_campionato(const NuovoCampionato& c)
{
    int n = static_cast<int>(c.squadre.size());
    if (n < 1 || n > 20)
        throw std::invalid_argument("1 to 20 teams");
    std::string s;
    riga(s, "key G");
    riga(s, "key 1");
    if (c.campionato_in_memoria)
        riga(s, "key n");  // Vuoi salvare i dati [s/n] ?
    riga(s, "key n");      // Vuoi caricare un archivio ?
    riga(s, "key Backspace");
    riga(s, "type " + std::to_string(n));
    riga(s, "key Enter");
    riga(s, "key Backspace");
    riga(s, "type " + std::to_string(c.punti));
    riga(s, "key Enter");
    riga(s, c.evidenzia ? "key s" : "key n");
    for (const std::string& nome : c.squadre) {
        if (nome.empty())
            throw std::invalid_argument("an empty name would ask to leave");
        riga(s, (c.passo_ms ? "burst " + std::to_string(c.passo_ms) + " " : std::string("type ")) + nome);
        riga(s, "key Enter");
    }
    riga(s, "key s");  // Confermi le squadre ?
    riga(s, "key n");  // Vuoi salvarlo come archivio ?
    if (c.automatico) {
        if (!c.giornate.empty())
            throw std::invalid_argument("the program makes the rounds of an automatic calendar");
        riga(s, "key s");  // Calendario automatico ?
        riga(s, c.sorteggio ? "key s" : "key n");
        if (c.sorteggio)
            riga(s, "key Space");  // the seed, read
        riga(s, "key Esc");        // the whole-calendar view
        return s;
    }
    riga(s, "key n");  // Calendario automatico ?
    s += giornate_script(n, 0, c.giornate, c.ritorno_automatico);
    return s;
}

std::string script_quattro_con_risultati()
{
    NuovoCampionato c;
    c.squadre = nomi_squadre(4);
    c.giornate = {andata_completa(4)[0]};
    return script_nuovo_campionato(c) + "key R\nkey 1\nkey Enter\n" + "type 2\nkey Enter\ntype 1\nkey Enter\nkey s\n" +
           "type 0\nkey Enter\ntype 0\nkey Enter\nkey s\nkey Esc\n";
}

std::string script_classifica_in_stampa()
{
    NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo San Giovanni", "Castello", "Dinamo"};
    c.giornate = andata_completa(4);
    return script_nuovo_campionato(c) + "key R\nkey 1\nkey Enter\n" + "type 2\nkey Enter\ntype 1\nkey Enter\nkey s\n" +
           "type 0\nkey Enter\ntype 0\nkey Enter\nkey s\nkey Esc\n" + "key S\nkey 4\n";
}

std::string script_continua_calendario(int n, int prima, const std::vector<Giornata>& giornate, bool ritorno_automatico)
{
    std::string s;
    riga(s, "key G");
    riga(s, "key 2");
    s += giornate_script(n, prima - 1, giornate, ritorno_automatico);
    return s;
}

std::vector<Giornata> andata_completa(int n)
{
    int pari = n % 2 ? n + 1 : n;
    std::vector<int> giro(static_cast<size_t>(pari));
    for (int k = 0; k < pari; k++)
        giro[static_cast<size_t>(k)] = k + 1;
    std::vector<Giornata> andata;
    for (int g = 0; g < giornate_totali(n) / 2; g++) {
        Giornata giornata;
        for (int i = 0; i < pari / 2; i++) {
            int a = giro[static_cast<size_t>(i)], b = giro[static_cast<size_t>(pari - 1 - i)];
            if (a > n || b > n)
                continue;
            giornata.push_back(g % 2 ? Incontro{b, a} : Incontro{a, b});
        }
        andata.push_back(giornata);
        int ultimo = giro.back();
        for (int k = pari - 1; k > 1; k--)
            giro[static_cast<size_t>(k)] = giro[static_cast<size_t>(k - 1)];
        giro[1] = ultimo;
    }
    return andata;
}

std::vector<std::string> nomi_squadre(int n)
{
    std::vector<std::string> v;
    for (int i = 1; i <= n; i++)
        v.push_back("Squadra " + std::to_string(i));
    return v;
}

}  // namespace prova
