#include "rules/berger.h"

#include <cstring>

#include "rules/forma.h"

namespace {

// Berger's tables for an even number of places p: place p stays, places 1 to
// p - 1 turn round it. In round t the place facing p is 1 + t * p/2 (mod
// p - 1), and the pairs around it are (it + k, it - k), the first one at home.
// A team then alternates home and away except once, around its match with
// place p, and that break sits next to the match.
//
// The tables alternate place p itself as well, and that is what the mirrored
// second leg cannot take: the team that meets p in round 1, and the one that
// meets it in the last round, would then have their break against the end of
// the leg, and the mirror adds a third match on the same side (H H | A A A).
// So p plays at home in the first round and away in the last one, and makes
// its one break in the middle of the leg instead. With 4 teams (a leg of 3
// rounds) there is no middle, and no first leg can avoid it: two teams play
// three in a row over the turn of the legs.
bool fisso_in_casa(int t, int giornate_andata)
{
    if (giornate_andata < 5)
        return t % 2 == 1;
    return (t % 2 == 0) != (t > (giornate_andata - 1) / 2);
}

void copia_incontro(int g, int m, int casa, int ospite)
{
    std::memcpy(matrice[g][m][0], squadre[casa], LUNG_NOME);
    std::memcpy(matrice[g][m][1], squadre[ospite], LUNG_NOME);
}

// splitmix64: small, and fixed here, so that a seed means the same draw for
// as long as the program exists, whatever the standard library does.
uint64_t prossimo(uint64_t* stato)
{
    uint64_t z = (*stato += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// Uniform in 0 .. k - 1: the top values that would favour the low ones are drawn again.
int fino_a(uint64_t* stato, int k)
{
    uint64_t limite = UINT64_MAX - UINT64_MAX % static_cast<uint64_t>(k);
    uint64_t v;
    do
        v = prossimo(stato);
    while (v >= limite);
    return static_cast<int>(v % static_cast<uint64_t>(k));
}

}  // namespace

void andata_berger(int n, const int ordine[MAX_SQUADRE])
{
    // With an odd count the fixed place is nobody's: whoever faces it rests.
    int posti = n % 2 ? n + 1 : n;
    int giro = posti - 1;
    int h = giornate_totali(n) / 2;
    for (int t = 0; t < h; t++) {
        int di_fronte = (t * (posti / 2)) % giro + 1;
        int m = 0;
        if (posti == n) {
            int fisso = ordine[posti - 1], altro = ordine[di_fronte - 1];
            if (fisso_in_casa(t, h))
                copia_incontro(t, m++, fisso, altro);
            else
                copia_incontro(t, m++, altro, fisso);
        }
        for (int k = 1; k < posti / 2; k++) {
            int casa = (di_fronte + k - 1) % giro;
            int ospite = (di_fronte - k - 1 + giro) % giro;
            copia_incontro(t, m++, ordine[casa], ordine[ospite]);
        }
    }
}

void ordine_elenco(int n, int ordine[MAX_SQUADRE])
{
    for (int i = 0; i < n; i++)
        ordine[i] = i;
}

void ordine_sorteggiato(int n, uint64_t seme, int ordine[MAX_SQUADRE])
{
    ordine_elenco(n, ordine);
    uint64_t stato = seme;
    for (int i = n - 1; i > 0; i--) {
        int j = fino_a(&stato, i + 1);
        int t = ordine[i];
        ordine[i] = ordine[j];
        ordine[j] = t;
    }
}
