// Hours of random use of the real program: keys, clicks and pauses at
// random, and now and then, when the main menu waits, a whole command as a
// person would give it (results, corrections, penalties, standings, a new
// championship, a save, a load, the window closed, a logout). Sessions follow
// each other in one folder until an hour of the program's time has passed.
// After each, every championship in the folder loads, and its records are
// what a recount of its results gives; every archive loads too. The seeds
// are fixed, so a failure replays; it shows the session's last input.
//   LIGAR_RESISTENZA_MS       virtual time in all (36 000 000: ten hours)
//   LIGAR_RESISTENZA_SECONDI  real time the run may take before it fails (1200)
//   LIGAR_RESISTENZA_FOTO     a folder for the last screen of each session,
//                             and a copy of the championships on a failure
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/programma.h"
#include "app/recupero.h"
#include "calendar/archivio.h"
#include "files/file_campionato.h"
#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png_io.h"
#include "platform/headless/script.h"
#include "platform/quit.h"
#include "rules/conteggio.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "support/campionato_script.h"
#include "support/cartella.h"

namespace {

namespace fs = std::filesystem;

uint64_t da_ambiente(const char* nome, uint64_t predefinito)
{
    const char* v = std::getenv(nome);
    return v && *v ? std::strtoull(v, nullptr, 10) : predefinito;
}

using Caso = std::mt19937;

int tra(Caso& c, int a, int b) { return std::uniform_int_distribution<int>(a, b)(c); }

const std::vector<std::string>& tasti()
{
    static const std::vector<std::string> t = [] {
        std::vector<std::string> v;
        auto metti = [&v](const std::string& k, int volte) {
            for (int i = 0; i < volte; i++)
                v.push_back(k);
        };
        for (char d = '0'; d <= '9'; d++)
            metti(std::string(1, d), 3);
        metti("Enter", 10);
        metti("s", 5);
        metti("n", 5);
        metti("S", 1);
        metti("N", 1);
        metti("Esc", 4);
        metti("Backspace", 6);
        for (const char* h : {"h", "f", "d", "g", "v", "r", "o", "c", "a", "p", "x", "q", "e"})
            metti(h, 1);
        for (const char* e : {"Left", "Right", "Up", "Down", "PgUp", "PgDn", "Home", "End", "Del", "Ins", "F1", "F10",
                              "Space", "Tab", "Ctrl-C", "Ctrl-Break", "Alt-X"})
            metti(e, 1);
        return v;
    }();
    return t;
}

std::string tasto(Caso& c, bool nel_menu)
{
    std::string k;
    do
        k = tasti()[static_cast<size_t>(tra(c, 0, static_cast<int>(tasti().size()) - 1))];
    while (nel_menu && k == "Esc");
    return "key " + k + "\n";
}

std::string clic(Caso& c)
{
    int q = tra(c, 0, 99), x, y;
    if (q < 35) {  // the team list of the calendar and statistics screens
        x = tra(c, 30, 220);
        y = tra(c, 40, 425);
    } else if (q < 60) {  // the main menu's buttons
        x = tra(c, 0, 1) ? tra(c, 40, 180) : tra(c, 220, 360);
        y = 150 + 50 * tra(c, 0, 4) + tra(c, 0, 30);
    } else if (q < 75) {  // the work area and its choices
        x = tra(c, 370, 625);
        y = tra(c, 130, 392);
    } else {
        x = tra(c, 0, 639);
        y = tra(c, 0, 479);
    }
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string pausa(Caso& c)
{
    if (tra(c, 0, 9))
        return "wait " + std::to_string(tra(c, 50, 3000)) + "\n";
    return "wait " + std::to_string(tra(c, 5000, 60000)) + "\n";  // a pause to think
}

// A key, a click or a pause, for what the program is looking for: a person
// does not click where only the keyboard counts, or type at a team picker.
// In the main menu Esc is left to the exit command: at random it would end
// nearly every session within minutes.
std::string evento(Caso& c, bool nel_menu, plat::Poll cerca)
{
    int p = tra(c, 0, 99);
    if (p < 8)
        return pausa(c);
    if (nel_menu)
        return p < 55 ? tasto(c, true) : clic(c);
    return cerca == plat::Poll::Mouse ? clic(c) : tasto(c, false);
}

std::string punteggio(Caso& c)
{
    int p = tra(c, 0, 9);
    if (p == 0)
        return std::string("key ") + "nap"[tra(c, 0, 2)] + "\n";  // a marker
    return "type " + std::to_string(tra(c, 0, 5)) + "\nkey Enter\ntype " + std::to_string(tra(c, 0, 4)) +
           "\nkey Enter\n";
}

std::string campo(int valore)
{
    return "key Backspace\nkey Backspace\ntype " + std::to_string(valore) + "\nkey Enter\n";
}

const int NOMI = 6;

std::string nome(Caso& c) { return "prova" + std::to_string(tra(c, 0, NOMI - 1)); }

std::string nuovo_campionato(Caso& c, int nsquadre)
{
    prova::NuovoCampionato nc;
    int n = tra(c, 2, 20);
    nc.squadre = prova::nomi_squadre(n);
    nc.punti = tra(c, 2, 5);
    nc.evidenzia = tra(c, 0, 3) == 0;
    auto andata = prova::andata_completa(n);
    andata.resize(static_cast<size_t>(tra(c, 1, static_cast<int>(andata.size()))));
    nc.giornate = andata;
    nc.campionato_in_memoria = nsquadre != 0;
    return prova::script_nuovo_campionato(nc);
}

// A person lost in a screen finds the way back to the main menu: a field is
// emptied and given a 1, menus end with Esc, a calendar entry with its "ESC"
// button; an Esc that reaches the main menu asks to leave, and "n" stays.
std::string via_del_menu(plat::Poll cerca)
{
    if (cerca == plat::Poll::Mouse)
        return "click 180 400\n";
    return "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
           "key Backspace\nkey Backspace\ntype 1\nkey Enter\nkey Enter\nkey Esc\nkey n\n";
}

// How a session begins: a championship of the folder loaded, or a new one.
std::string avvio(Caso& c)
{
    std::string n = nome(c);
    if (prova::esiste(n + ".cal") && tra(c, 0, 2))
        return "key f\nkey 1\ntype no\nkey Enter\ntype " + n + "\nkey Enter\n";
    return nuovo_campionato(c, 0);
}

// A whole command, given from the main menu.
std::string comando(Caso& c, int nsquadre, bool* fine)
{
    int p = tra(c, 0, 99);
    std::string s;
    if (p < 22) {
        s = "key r\nkey 1\nkey Enter\n";
        for (int m = 0; m < 10; m++)
            s += punteggio(c) + "key s\n";
        return s + "key Esc\n";
    }
    if (p < 30)
        return "key r\nkey 4\n" + campo(tra(c, 1, 3)) + campo(tra(c, 1, 3)) + "key s\n" + punteggio(c) +
               "key s\nkey Esc\n";
    if (p < 35)
        return "key r\nkey 5\n" + campo(tra(c, 1, 8)) + campo(tra(c, 0, 4)) + "key n\nkey Esc\n";
    if (p < 45) {
        s = "key f\nkey 2\n";
        for (int i = 0; i < 22; i++)
            s += "key Backspace\n";
        return s + "type " + nome(c) + "\nkey Enter\n";
    }
    if (p < 55)
        return std::string("key f\nkey 1\n") + (nsquadre ? "key n\n" : "") + "type no\nkey Enter\ntype " +
               (tra(c, 0, 4) ? nome(c) : std::string("recupero")) + "\nkey Enter\n";
    if (p < 63)
        return nuovo_campionato(c, nsquadre);
    if (p < 70)
        return "key g\nkey 2\n";
    if (p < 80)
        return "key c\nkey 2\nkey " + std::to_string(tra(c, 1, 8)) + "\nkey x\n";
    if (p < 94)
        return evento(c, true, plat::Poll::Mouse);
    if (p < 97)
        return "close\n";
    if (p < 99)
        return "key Esc\nkey s\nkey s\ntype " + nome(c) + "\nkey Enter\nkey x\n";
    // A logout: the flag a signal would set, noticed at the next wait.
    plat::request_signal_quit(SIGTERM);
    *fine = true;
    return "wait 10\n";
}

// What a recount of the results in memory gives, against the records.
std::string riconta(int ns, int pv)
{
    RecordSquadra conti[MAX_SQUADRE] = {};
    int m_max = incontri_per_giornata(ns);
    for (int g = 0; g < giornate_totali(ns); g++) {
        if (!giornata_definita(g))
            continue;
        for (int m = 0; m < m_max; m++) {
            const char* t = risultati[g][m];
            if (t[0] < '0' || t[0] > '9')
                continue;
            int h = std::atoi(t), a = std::atoi(std::strchr(t, '-') + 1);
            int casa = -1, ospite = -1;
            for (int k = ns - 1; k >= 0; k--) {
                if (!std::strcmp(squadre[k], matrice[g][m][0]))
                    casa = k;
                if (!std::strcmp(squadre[k], matrice[g][m][1]))
                    ospite = k;
            }
            if (casa < 0 || ospite < 0)
                return "a calendar name that is no team";
            int pc = h > a ? pv : h == a ? 1 : 0, po = h < a ? pv : h == a ? 1 : 0;
            RecordSquadra& rc = conti[casa];
            RecordSquadra& ro = conti[ospite];
            rc.punti = static_cast<int16_t>(rc.punti + pc);
            rc.punti_casa = static_cast<int16_t>(rc.punti_casa + pc);
            ro.punti = static_cast<int16_t>(ro.punti + po);
            ro.punti_fuori = static_cast<int16_t>(ro.punti_fuori + po);
            rc.giocate++, rc.giocate_casa++, ro.giocate++, ro.giocate_fuori++;
            rc.vinte = static_cast<int16_t>(rc.vinte + (h > a)),
            rc.vinte_casa = static_cast<int16_t>(rc.vinte_casa + (h > a));
            ro.vinte = static_cast<int16_t>(ro.vinte + (h < a)),
            ro.vinte_fuori = static_cast<int16_t>(ro.vinte_fuori + (h < a));
            rc.perse = static_cast<int16_t>(rc.perse + (h < a)),
            rc.perse_casa = static_cast<int16_t>(rc.perse_casa + (h < a));
            ro.perse = static_cast<int16_t>(ro.perse + (h > a)),
            ro.perse_fuori = static_cast<int16_t>(ro.perse_fuori + (h > a));
            rc.pareggiate = static_cast<int16_t>(rc.pareggiate + (h == a));
            rc.pareggiate_casa = static_cast<int16_t>(rc.pareggiate_casa + (h == a));
            ro.pareggiate = static_cast<int16_t>(ro.pareggiate + (h == a));
            ro.pareggiate_fuori = static_cast<int16_t>(ro.pareggiate_fuori + (h == a));
            rc.gol_fatti = static_cast<int16_t>(rc.gol_fatti + h),
            rc.fatti_casa = static_cast<int16_t>(rc.fatti_casa + h);
            rc.gol_subiti = static_cast<int16_t>(rc.gol_subiti + a),
            rc.subiti_casa = static_cast<int16_t>(rc.subiti_casa + a);
            ro.gol_fatti = static_cast<int16_t>(ro.gol_fatti + a),
            ro.fatti_fuori = static_cast<int16_t>(ro.fatti_fuori + a);
            ro.gol_subiti = static_cast<int16_t>(ro.gol_subiti + h),
            ro.subiti_fuori = static_cast<int16_t>(ro.subiti_fuori + h);
            rc.media_inglese = static_cast<int16_t>(rc.media_inglese + pc - pv);
            ro.media_inglese = static_cast<int16_t>(ro.media_inglese + po - 1);
        }
    }
    for (int k = 0; k < ns; k++) {
        for (int i = 0; i < CONTATORI_RECORD; i++) {
            int salvato = leggi_contatore(record[k], i), contato = leggi_contatore(conti[k], i);
            if (i == 8)  // evidenza
                continue;
            if (i == 0 ? salvato > contato : salvato != contato)
                return "team " + std::to_string(k + 1) + " counter " + std::to_string(i) + ": " +
                       std::to_string(salvato) + " recorded, " + std::to_string(contato) + " counted";
        }
    }
    return "";
}

// What each file of the folder was when it was last checked.
using Visti = std::map<std::string, std::pair<uintmax_t, fs::file_time_type>>;

bool cambiato(Visti& visti, const std::string& nome)
{
    std::error_code ec;
    auto ora = std::make_pair(fs::file_size(nome, ec), fs::last_write_time(nome, ec));
    bool diverso = visti[nome] != ora;
    visti[nome] = ora;
    return diverso;
}

// Every championship and archive of the folder that a session wrote,
// loaded and checked.
int controlla_cartella(const std::string& dove, Visti& visti)
{
    int controllati = 0;
    for (const auto& e : fs::directory_iterator(".")) {
        std::string n = e.path().filename().string();
        if (n.size() < 5 || n[0] == '.')
            continue;
        std::string base = n.substr(0, n.size() - 4), est = n.substr(n.size() - 4);
        bool nuovo = false;
        if (est == ".cal") {
            for (const char* x : {".rsl", ".cal", ".rec"})
                nuovo = cambiato(visti, base + x) || nuovo;
        } else if (est == ".abc") {
            nuovo = cambiato(visti, n);
        }
        if (!nuovo)
            continue;
        if (est == ".cal") {
            int16_t ns, ng, pv;
            char nome_file[LUNG_NOME_FILE];
            int e2 = carica_campionato(base.c_str(), &ns, &ng, &pv, file, nome_file);
            EXPECT_EQ(e2, CAMPIONATO_OK) << dove << ": " << base << " (" << nome_file << ")";
            if (e2 == CAMPIONATO_OK) {
                std::string r = riconta(ns, pv);
                EXPECT_EQ(r, "") << dove << ": " << base;
            }
            controllati++;
        } else if (est == ".abc") {
            int na, pa;
            EXPECT_TRUE(carica_archivio(base.c_str(), &na, &pa)) << dove << ": archive " << base;
        }
    }
    return controllati;
}

TEST(Resistenza, HoursOfRandomUseLeaveEveryChampionshipWhole)
{
    const uint64_t obiettivo = da_ambiente("LIGAR_RESISTENZA_MS", 36000000);
    const uint64_t limite_s = da_ambiente("LIGAR_RESISTENZA_SECONDI", 1200);
    prova::CartellaTemporanea cartella;
    auto inizio = std::chrono::steady_clock::now();
    uint64_t virtuale = 0, eventi = 0, comandi = 0, controlli = 0;
    int sessioni = 0, uscite = 0;
    Visti visti;
    while (virtuale < obiettivo) {
        double reale = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
        ASSERT_LT(reale, static_cast<double>(limite_s)) << "the run took longer than its real time";
        Caso c(static_cast<unsigned>(sessioni + 1));
        const uint64_t durata = static_cast<uint64_t>(tra(c, 5, 15)) * 60000;
        std::deque<std::string> ultime;
        const size_t ricordate = 60;
        bool fine = false, avviata = false;
        int fuori = 0;  // generator calls since the main menu last waited
        headless::HeadlessHost h;
        h.set_generator([&](std::vector<headless::ScriptEvent>& coda, plat::Poll cerca) {
            if (fine || h.now_ms() >= durata)
                return;
            std::string testo;
            fuori = menu_in_attesa ? 0 : fuori + 1;
            if (menu_in_attesa && !avviata) {
                testo = avvio(c);
                avviata = true;
            } else if (menu_in_attesa && tra(c, 0, 99) < 60) {
                testo = comando(c, squadre_in_memoria(), &fine);
                comandi++;
            } else if (fuori > 30 && tra(c, 0, 4) == 0) {
                testo = via_del_menu(cerca);
            } else {
                testo = evento(c, menu_in_attesa, cerca);
            }
            std::string errore;
            size_t prima = coda.size();
            if (!headless::parse_script(testo, coda, errore))
                ADD_FAILURE() << errore;
            eventi += coda.size() - prima;
            ultime.push_back(testo);
            if (ultime.size() > ricordate)
                ultime.pop_front();
        });
        h.run({}, ligar_programma);
        if (const char* d = std::getenv("LIGAR_RESISTENZA_FOTO"))
            headless::write_png(std::string(d) + "/sessione" + std::to_string(sessioni) + ".png", plat::framebuffer());
        virtuale += h.now_ms();
        uscite += h.end() == headless::RunEnd::Exited;
        std::string dove = "session " + std::to_string(sessioni) + " (seed " + std::to_string(sessioni + 1) + ")";
        controlli += static_cast<uint64_t>(controlla_cartella(dove, visti));
        if (::testing::Test::HasFailure()) {
            if (const char* d = std::getenv("LIGAR_RESISTENZA_FOTO"))
                fs::copy(".", std::string(d) + "/cartella", fs::copy_options::recursive);
            std::string storia;
            for (const auto& u : ultime)
                storia += u;
            ADD_FAILURE() << dove << ", its last input:\n" << storia;
            return;
        }
        sessioni++;
    }
    double reale = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    std::printf(
        "soak: %d sessions (%d ended by the program), %.1f virtual minutes, %.1f s real, "
        "%llu events, %llu commands, %llu championship loads checked\n",
        sessioni, uscite, static_cast<double>(virtuale) / 60000.0, reale, static_cast<unsigned long long>(eventi),
        static_cast<unsigned long long>(comandi), static_cast<unsigned long long>(controlli));
}

}  // namespace
