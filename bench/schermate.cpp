// How long each screen takes, in the real window, from the key that asks for
// it to its whole picture, on the largest championship there is (20 teams,
// 38 rounds): the standings under each criterion, the chart, the statistics,
// the views and the help. bench/schermate.sh starts the program under an X
// server of its own and drives this.
//
//   ligar-bench-schermate WIN FOLDER TRIES
//
// WIN is the program's window, at its main menu with the championship of
// FOLDER ("pieno") not yet loaded. Each screen is reached from the main menu
// by its route, then its last key (or click) goes in through XTest from this
// process and XDamage says when the window changes: the whole picture is the
// last change before the window rests (nothing drawn for REST). Some screens
// open with a deliberate animation or pause (a panel that zooms open, a
// button held down); how long that lasts in the window is counted by running
// the same route in the headless host of this process (its steps, and its
// pauses), and the figures beyond it are what the program itself takes.
// A route that does not lead back to the main menu stops the benchmark;
// with SCHERMATE_FOTO=DIR the expected and the seen pictures are left there.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/programma.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png_io.h"

// After the program's own headers: Xlib defines None, a name they use.
#include "mani.h"
#include "vista.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

namespace {

using Orologio = std::chrono::steady_clock;

// The window has its whole picture when nothing more is drawn for this long.
constexpr auto REST = std::chrono::milliseconds(400);
constexpr auto PAZIENZA = std::chrono::seconds(10);
// A character cell of the window at scale 2, and a little more.
constexpr int CELLA_PX = 20 * 20;
// One step of an opening or closing animation in the window (the SDL host's).
constexpr double PASSO_MS = 250.0 / 223;

struct Schermata {
    const char* nome;
    const char* strada;   // script lines from the main menu to just before the screen
    const char* ultimo;   // the one that asks for it: a key, or "click X Y"
    const char* ritorno;  // keys back to the main menu
};

// The championship is loaded first ("key F/1, type pieno, Enter").
const Schermata schermate[] = {
    {"standings menu", "", "key C", "key x"},
    {"criteria", "key C\n", "key 2", "key 0 key x"},
    {"standings, criterion 0", "key C\nkey 2\n", "key 0", "key x"},
    {"standings, criterion 1", "key C\nkey 2\n", "key 1", "key x"},
    {"standings, criterion 2", "key C\nkey 2\n", "key 2", "key x"},
    {"standings, criterion 3", "key C\nkey 2\n", "key 3", "key x"},
    {"standings, criterion 4", "key C\nkey 2\n", "key 4", "key x"},
    {"standings, criterion 5", "key C\nkey 2\n", "key 5", "key x"},
    {"standings, criterion 6", "key C\nkey 2\n", "key 6", "key x"},
    {"standings, criterion 7", "key C\nkey 2\n", "key 7", "key x"},
    {"chart", "key C\n", "key 1", "key x"},
    {"statistics: the teams", "", "key D", "key Esc"},
    {"statistics: head to head", "key D\nclick 100 50\nclick 100 76\n", "key x", "key Esc"},
    {"views menu", "", "key V", "key c key Esc"},
    {"whole calendar", "key V\n", "key c", "key Esc"},
    {"whole calendar, next page", "key V\nkey c\n", "key +", "key Esc"},
    {"one matchday", "key V\nkey g\nkey Backspace\ntype 20\n", "key Enter", "key x"},
    {"help", "", "key H", "key Esc"},
    {"help, topic 1", "key H\n", "key 1", "key Esc"},
    {"help, topic 5", "key H\n", "key 5", "key Esc"},
};

const char* const carica = "key F\nkey 1\ntype pieno\nkey Enter\n";

// The headless host, counting what a screen spends on purpose: the steps of
// its animations and its pauses, from its last key until it next waits.
class Contatore : public headless::HeadlessHost {
public:
    explicit Contatore(size_t dopo) : dopo_(dopo) {}
    void animation_step() override
    {
        if (events_delivered() == dopo_)
            passi++;
        HeadlessHost::animation_step();
    }
    void delay(unsigned ms) override
    {
        if (events_delivered() == dopo_)
            pause_ms += ms;
        HeadlessHost::delay(ms);
    }
    int passi = 0;
    unsigned pause_ms = 0;

private:
    size_t dopo_;
};

// "key x key Esc" as lines.
std::string come_righe(const char* chiavi)
{
    std::string s = chiavi, out;
    for (size_t p = 0; (p = s.find("key ", p)) != std::string::npos;) {
        size_t q = s.find(" key ", p + 4);
        out += s.substr(p, q == std::string::npos ? std::string::npos : q - p) + "\n";
        if (q == std::string::npos)
            break;
        p = q + 1;
    }
    return out;
}

std::vector<headless::ScriptEvent> eventi_di(const std::string& script)
{
    std::vector<headless::ScriptEvent> eventi;
    std::string errore;
    if (!headless::parse_script(script, eventi, errore)) {
        std::fprintf(stderr, "ligar-bench-schermate: %s\n", errore.c_str());
        std::exit(2);
    }
    return eventi;
}

// Runs a script, counting from its event number `dopo` (a line may be more
// than one event: "type" is a key each).
std::unique_ptr<Contatore> in_headless(const std::string& script, size_t dopo)
{
    auto h = std::make_unique<Contatore>(dopo);
    h->run(eventi_di(script), ligar_programma);
    return h;
}

// The milliseconds a screen spends on purpose in the window; and its route
// back has to lead to the main menu as it was.
double voluto_ms(const Schermata& s, const std::vector<uint8_t>& menu)
{
    std::string fino = std::string(carica) + s.strada + s.ultimo + "\n";
    auto h = in_headless(fino + "shot fine\n" + come_righe(s.ritorno) + "shot menu\n", eventi_di(fino).size());
    const headless::ShotEvent* m = h->shot("menu");
    if (!m || m->pixels != menu) {
        if (m && std::getenv("SCHERMATE_FOTO")) {
            headless::write_png(std::string(std::getenv("SCHERMATE_FOTO")) + "/atteso.png", menu.data());
            headless::write_png(std::string(std::getenv("SCHERMATE_FOTO")) + "/visto.png", m->pixels.data());
        }
        std::fprintf(stderr, "ligar-bench-schermate: %s: its way back does not end at the main menu\n", s.nome);
        std::exit(2);
    }
    return h->passi * PASSO_MS + h->pause_ms;
}

struct Banco {
    vista::Finestra f;
    int danno_evento = 0;
};

KeySym simbolo(const std::string& nome)
{
    if (nome == "Esc")
        return XK_Escape;
    if (nome == "Enter")
        return XK_Return;
    if (nome == "+")
        return XK_plus;
    if (nome.size() == 1)
        return static_cast<KeySym>(static_cast<unsigned char>(nome[0]));
    return XStringToKeysym(nome.c_str());
}

void premi(Banco& b, KeySym ks)
{
    if (!mani::premi(b.f, ks)) {
        std::fprintf(stderr, "ligar-bench-schermate: no key for keysym 0x%lx\n", ks);
        std::exit(2);
    }
}

void clic(Banco& b, int x, int y)
{
    mani::muovi(b.f, x, y);
    XTestFakeButtonEvent(b.f.dpy, 1, True, 0);
    XTestFakeButtonEvent(b.f.dpy, 1, False, 0);
    XFlush(b.f.dpy);
}

// One script line as a person does it at the window.
void esegui(Banco& b, const std::string& riga)
{
    if (riga.rfind("key ", 0) == 0) {
        premi(b, simbolo(riga.substr(4)));
    } else if (riga.rfind("type ", 0) == 0) {
        for (char c : riga.substr(5))
            premi(b, static_cast<KeySym>(static_cast<unsigned char>(c)));
    } else if (riga.rfind("click ", 0) == 0) {
        int x = 0, y = 0;
        std::sscanf(riga.c_str(), "click %d %d", &x, &y);
        clic(b, x, y);
    }
}

// The time of the last change to the window, waiting until it rests; false
// when it never does. Changes of fewer pixels than `piccolo` do not count:
// on the way to a screen, a field's blinking cursor is no drawing.
bool a_riposo(Banco& b, Orologio::time_point& ultimo, int piccolo = 0)
{
    auto fine = Orologio::now() + PAZIENZA;
    auto quieto_da = Orologio::now();
    while (Orologio::now() < fine) {
        bool danno = false;
        while (XPending(b.f.dpy)) {
            XEvent ev;
            XNextEvent(b.f.dpy, &ev);
            if (ev.type == b.danno_evento + XDamageNotify) {
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
                danno = danno || d.area.width * d.area.height >= piccolo;
            }
        }
        auto ora = Orologio::now();
        if (danno)
            ultimo = quieto_da = ora;
        else if (ora - quieto_da >= REST)
            return true;
        pollfd p{ConnectionNumber(b.f.dpy), POLLIN, 0};
        poll(&p, 1, 5);
    }
    return false;
}

// Each line of a route, waiting for the window to rest after each.
bool percorri(Banco& b, const std::string& strada)
{
    std::string riga;
    std::vector<std::string> parti;
    for (size_t i = 0; i <= strada.size(); i++) {
        if (i == strada.size() || strada[i] == '\n') {
            if (!riga.empty())
                parti.push_back(riga);
            riga.clear();
        } else {
            riga += strada[i];
        }
    }
    for (const std::string& r : parti) {
        esegui(b, r);
        Orologio::time_point t;
        if (!a_riposo(b, t, CELLA_PX))
            return false;
    }
    return true;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "uso: ligar-bench-schermate WIN CARTELLA PROVE\n");
        return 2;
    }
    int prove = std::max(1, std::atoi(argv[3]));

    // What each screen spends on purpose, in this process's headless host.
    std::vector<double> voluto;
    {
        std::string qui = std::filesystem::current_path().string();
        std::filesystem::current_path(argv[2]);
        auto h = in_headless(std::string(carica) + "shot menu\n", 0);
        const headless::ShotEvent* menu = h->shot("menu");
        if (!menu) {
            std::fprintf(stderr, "ligar-bench-schermate: no championship \"pieno\" in %s\n", argv[2]);
            return 2;
        }
        for (const Schermata& s : schermate)
            voluto.push_back(voluto_ms(s, menu->pixels));
        std::filesystem::current_path(qui);
    }

    Banco b;
    b.f.dpy = XOpenDisplay(nullptr);
    int ev, err, maj, min;
    if (!b.f.dpy || !XTestQueryExtension(b.f.dpy, &ev, &err, &maj, &min) ||
        !XDamageQueryExtension(b.f.dpy, &b.danno_evento, &err)) {
        std::fprintf(stderr, "ligar-bench-schermate: no display with XTest and DAMAGE\n");
        return 2;
    }
    b.f.win = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    if (!vista::misura(b.f)) {
        std::fprintf(stderr, "ligar-bench-schermate: the window is not on the screen\n");
        return 2;
    }
    XDamageCreate(b.f.dpy, b.f.win, XDamageReportRawRectangles);
    if (!percorri(b, carica)) {
        std::fprintf(stderr, "ligar-bench-schermate: the championship does not load\n");
        return 1;
    }

    std::mt19937 caso{std::random_device{}()};
    std::uniform_int_distribution<int> pausa{0, 50};
    std::printf(
        "%d tries a screen; ms from the key to the whole picture; the deliberate part is the screen's\n"
        "animations and pauses, the rest what the program itself takes (a frame is 16.7 ms)\n",
        prove);
    std::printf("%-28s %10s   %-26s %12s\n", "", "deliberate", "key to whole picture", "beyond it");
    std::printf("%-28s %10s   %8s %8s %8s %12s\n", "", "", "min", "median", "max", "median");
    for (size_t i = 0; i < std::size(schermate); i++) {
        const Schermata& s = schermate[i];
        std::vector<double> tempi;
        for (int k = 0; k < prove; k++) {
            if (!percorri(b, s.strada)) {
                std::fprintf(stderr, "ligar-bench-schermate: %s: the window never rests\n", s.nome);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pausa(caso)));
            Orologio::time_point t0 = Orologio::now(), ultimo = t0;
            esegui(b, s.ultimo);
            if (!a_riposo(b, ultimo) || !percorri(b, come_righe(s.ritorno))) {
                std::fprintf(stderr, "ligar-bench-schermate: %s: the window never rests\n", s.nome);
                return 1;
            }
            // Nothing drawn at all: the window is not where the route says.
            if (ultimo == t0) {
                std::fprintf(stderr, "ligar-bench-schermate: %s: the key drew nothing\n", s.nome);
                return 1;
            }
            tempi.push_back(std::chrono::duration<double, std::milli>(ultimo - t0).count());
        }
        std::sort(tempi.begin(), tempi.end());
        std::printf("%-28s %10.1f   %8.1f %8.1f %8.1f %12.1f\n", s.nome, voluto[i], tempi.front(), mediana(tempi),
                    tempi.back(), mediana(tempi) - voluto[i]);
        std::fflush(stdout);
    }
    XCloseDisplay(b.f.dpy);
    return 0;
}
