/*
 * Turns bytes into championship files and back, and sets up the state the fuzz targets run over.
 * The championship tables are global: campionato_di_prova fills them and in_file writes them out,
 * while memoria_campionato copies them for comparison. The folder and journal helpers do not touch
 * those tables.
 */
#include "contenitore.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/formato.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"

Tre dividi(const uint8_t* dati, size_t n)
{
    Tre t;
    if (n < 4)
        return t;
    // Each length is cut to the bytes that remain, so any header is accepted: with n = 10 and
    // lengths 5 and 9, the parts get 5, 1 and 0 bytes.
    size_t a = std::min<size_t>(dati[0] | dati[1] << 8, n - 4);
    size_t b = std::min<size_t>(dati[2] | dati[3] << 8, n - 4 - a);
    const char* p = reinterpret_cast<const char*>(dati) + 4;
    t.rsl.assign(p, a);
    t.cal.assign(p + a, b);
    t.rec.assign(p + a + b, n - 4 - a - b);
    return t;
}

// dividi gives the same three parts back only while rsl and cal are each at most 65535 bytes, the
// most two length bytes hold.
std::string unisci(const Tre& t)
{
    std::string s;
    s += static_cast<char>(t.rsl.size() & 0xFF);
    s += static_cast<char>(t.rsl.size() >> 8);
    s += static_cast<char>(t.cal.size() & 0xFF);
    s += static_cast<char>(t.cal.size() >> 8);
    return s + t.rsl + t.cal + t.rec;
}

Tre in_file(int nsquadre, int ngiornate, int punti_vittoria)
{
    // One buffer serves all three writers, so each result is copied into a string before the next
    // call overwrites it.
    static unsigned char buf[DIM_MAX_CAL];
    auto testo = [](std::size_t n) {
        if (n == 0)
            std::abort();
        return std::string(reinterpret_cast<const char*>(buf), n);
    };
    Tre t;
    t.rsl = testo(scrivi_rsl(buf, sizeof buf, nsquadre, ngiornate, punti_vittoria));
    t.cal = testo(scrivi_cal(buf, sizeof buf, nsquadre));
    t.rec = testo(scrivi_rec(buf, sizeof buf, nsquadre));
    return t;
}

Tre campionato_di_prova(int n, int definite, int giocate, int ngiornate, int pv)
{
    azzera_memoria_programma();
    iniz();
    for (int i = 0; i < n; i++) {
        std::snprintf(squadre[i], LUNG_NOME, "Squadra %d", i + 1);
        std::strcpy(record[i].nome, squadre[i]);
    }
    if (n > 1) {
        std::strcpy(squ_vis, squadre[0]);
        record[0].evidenza = 1;
    }
    int m_max = incontri_per_giornata(n);
    for (int g = 0; g < definite; g++) {
        for (int m = 0; m < m_max; m++) {
            // Pairs from the two ends inwards, shifted by one team a round: with 7 teams round 0
            // starts 0-6, 1-5, 2-4 and round 1 starts 1-0, 2-6.
            std::strcpy(matrice[g][m][0], squadre[(g + m) % n]);
            std::strcpy(matrice[g][m][1], squadre[(g + n - 1 - m) % n]);
        }
    }
    const char* marche[3] = {MARCA_NV, MARCA_ANT, MARCA_POS};
    for (int g = 0; g < giocate; g++) {
        for (int m = 0; m < m_max; m++) {
            // Sums 4, 9 and 14 pick markers 1, 0 and 2; other matches get a score, such as 4-3 for
            // g = 1, m = 2.
            if ((g + m) % 5 == 4) {
                std::strcpy(risultati[g][m], marche[(g + m) % 3]);
                continue;
            }
            scrivi_risultato(risultati[g][m], (g * 7 + m) % 5, (g + 3 * m) % 4);
        }
    }
    // The records the results count to, and a penalty: what the loader takes.
    for (int g = 0; g < giocate; g++)
        for (int m = 0; m < m_max; m++)
            if (risultato_punteggio(risultati[g][m])) {
                // Teams are found by the names entered above, so giocate must not exceed definite.
                int h, a;
                leggi_risultato(risultati[g][m], &h, &a);
                conta_risultato(trova_squadra(matrice[g][m][0], n), trova_squadra(matrice[g][m][1], n), h, a, pv);
            }
    record[n - 1].punti = static_cast<int16_t>(record[n - 1].punti - 3);
    return in_file(n, ngiornate, pv);
}

std::string memoria_campionato()
{
    // Whole arrays are copied, so even bytes after a name's terminator count as a difference.
    std::string s;
    s.append(reinterpret_cast<const char*>(squadre), sizeof squadre);
    s.append(squ_vis, sizeof squ_vis);
    s.append(reinterpret_cast<const char*>(matrice), sizeof matrice);
    s.append(reinterpret_cast<const char*>(risultati), sizeof risultati);
    s.append(reinterpret_cast<const char*>(record), sizeof record);
    s.append(file, sizeof file);
    return s;
}

namespace {

char cartella[64];

// Runs through atexit, so an abort leaves the folder behind. Links are removed, not their targets,
// and rmdir needs the folder empty.
void via()
{
    if (DIR* d = opendir(cartella)) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
                unlinkat(dirfd(d), e->d_name, 0);
        closedir(d);
    }
    if (chdir("/") == 0)
        rmdir(cartella);
}

}  // namespace

void cartella_di_lavoro(const char* prefisso)
{
    // A prefix over 51 characters would cut the X's that mkdtemp requires, and the run would
    // abort.
    std::snprintf(cartella, sizeof cartella, "/tmp/%s-XXXXXX", prefisso);
    if (!mkdtemp(cartella) || chdir(cartella) != 0)
        std::abort();
    std::atexit(via);
}

const char* const NOMI_GIORNALE[FILE_GIORNALE] = {"c.rsl", "c.cal", "c.rec"};
const char* const TEMPORANEI_GIORNALE[FILE_GIORNALE] = {".c.rsl.Ab3xYz", ".c.cal.Ab3xYz", ".c.rec.Ab3xYz"};
const char* const VECCHI_GIORNALE[FILE_GIORNALE] = {"vecchio rsl", "vecchio cal", "vecchio rec"};
const char* const NUOVI_GIORNALE[FILE_GIORNALE] = {"nuovo rsl!", "nuovo cal!!", "nuovo rec!!!"};

namespace {

// The common reflected CRC-32, worked bit by bit: "123456789" gives cbf43926.
uint32_t crc32_di(const std::string& s)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

std::string esadecimale(uint32_t v)
{
    char b[9];
    std::snprintf(b, sizeof b, "%08x", v);
    return b;
}

}  // namespace

std::string giornale_valido()
{
    std::string t = "LIGAR GIORNALE 1\n3\n";
    for (int i = 0; i < FILE_GIORNALE; i++)
        t += std::to_string(std::strlen(NUOVI_GIORNALE[i])) + "\t" + esadecimale(crc32_di(NUOVI_GIORNALE[i])) + "\t" +
             TEMPORANEI_GIORNALE[i] + "\t" + NOMI_GIORNALE[i] + "\n";
    // The closing sum covers every byte before FINE, so it is taken once the file lines are
    // complete.
    return t + "FINE\t" + esadecimale(crc32_di(t)) + "\n";
}
