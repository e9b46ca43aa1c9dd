// Keys typed into the real window as the X server delivers them, and how soon
// the program shows them. Keys go in through XTest from this very process, so
// the clock starts when the server gets the key; XDamage says when the window
// changed, and only then is the field's cell read, so waiting costs nothing.
//
//   ligar-bench-tasti eco WIN X Y N         N tries at a random phase: "m" into
//                                           the empty field whose first cell is
//                                           at picture pixel (X, Y), timed until
//                                           it shows, then Backspace
//   ligar-bench-tasti raffica WIN X Y MS TESTO
//                                           types TESTO, one key every MS ms
//                                           without waiting for the program,
//                                           and prints what the field shows
//   ligar-bench-tasti clic WIN X Y RX RY RW RH N [KEYSYM]
//                                           N tries at a random phase: a left
//                                           click at picture pixel (X, Y),
//                                           timed until the region RX, RY,
//                                           RW x RH changes; then KEYSYM, if
//                                           given, and a wait until the region
//                                           is as it was and the program rests
//   ligar-bench-tasti giro WIN X Y R HZ S   the pointer round a circle of radius
//                                           R about picture pixel (X, Y), HZ
//                                           moves a second for S seconds, as a
//                                           hand moves a mouse; then it prints
//                                           how many moves it made
//
// The field draws in black on light grey, in the 8 x 8 font, from (X, Y).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "mani.h"
#include "platform/graphics.h"
#include "vista.h"

namespace {

using Orologio = std::chrono::steady_clock;

constexpr int CAMPO_CELLE = 20;
constexpr auto PAZIENZA = std::chrono::seconds(3);

struct Banco {
    vista::Finestra f;
    int danno_evento = 0;
    int x = 0, y = 0;  // the field's first cell
};

double ms_da(Orologio::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Orologio::now() - t0).count();
}

void premi(Banco& b, KeySym ks)
{
    if (!mani::premi(b.f, ks)) {
        std::fprintf(stderr, "ligar-bench-tasti: no key for keysym 0x%lx on this layout\n", ks);
        std::exit(2);
    }
}

// The character in cell k of the field, among `candidati`, or 0.
uint8_t cella(Banco& b, int k, const char* candidati)
{
    std::vector<uint8_t> px;
    if (!vista::leggi(b.f, b.x + 8 * k, b.y, 8, 8, px))
        return 0;
    return vista::carattere(px, BLACK, candidati);
}

// Takes every event the server has sent; true when the window was drawn on.
bool disegnata(Banco& b)
{
    bool si = false;
    while (XPending(b.f.dpy)) {
        XEvent ev;
        XNextEvent(b.f.dpy, &ev);
        si = si || ev.type == b.danno_evento + XDamageNotify;
    }
    return si;
}

// A pause of 0 to 250 ms before each try: a blink of the field's cursor lasts
// 180 ms and the calendar view looked for input every 100 ms, so the tries
// fall at every phase of either.
struct FaseCasuale {
    std::mt19937 caso{std::random_device{}()};
    std::uniform_int_distribution<int> pausa{0, 250};
    void attendi() { std::this_thread::sleep_for(std::chrono::milliseconds(pausa(caso))); }
};

// Waits until `fatto` holds, looking again only when the window has been
// drawn on. False after the patience runs out.
bool attendi(Banco& b, const std::function<bool()>& fatto)
{
    auto fine = Orologio::now() + PAZIENZA;
    if (fatto())
        return true;
    while (Orologio::now() < fine) {
        if (disegnata(b) && fatto())
            return true;
        auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(fine - Orologio::now()).count();
        pollfd p{ConnectionNumber(b.f.dpy), POLLIN, 0};
        poll(&p, 1, static_cast<int>(std::clamp<long>(resto, 1, 100)));
    }
    return fatto();
}

// The field's text as far as it reads as letters.
std::string testo_del_campo(Banco& b, const char* candidati)
{
    std::string s;
    for (int k = 0; k < CAMPO_CELLE; k++) {
        uint8_t c = cella(b, k, candidati);
        if (!c)
            break;
        s.push_back(static_cast<char>(c));
    }
    return s;
}

void stampa_tempi(const char* cosa, std::vector<double> tempi)
{
    std::sort(tempi.begin(), tempi.end());
    size_t n = tempi.size();
    double mediana = n % 2 ? tempi[n / 2] : (tempi[n / 2 - 1] + tempi[n / 2]) / 2;
    double p90 = tempi[static_cast<size_t>((9 * n + 9) / 10) - 1];
    std::printf("%s, %zu tries: min %.1f ms, median %.1f ms, 90th percentile %.1f ms, max %.1f ms\n", cosa, n,
                tempi.front(), mediana, p90, tempi.back());
}

int eco(Banco& b, int tentativi)
{
    FaseCasuale fase;
    std::vector<double> tempi;
    for (int i = 0; i < tentativi; i++) {
        fase.attendi();
        auto t0 = Orologio::now();
        premi(b, XK_m);
        if (!attendi(b, [&] { return cella(b, 0, "m") == 'm'; })) {
            std::fprintf(stderr, "ligar-bench-tasti: try %d: the m never showed\n", i + 1);
            return 1;
        }
        tempi.push_back(ms_da(t0));
        premi(b, XK_BackSpace);
        if (!attendi(b, [&] { return cella(b, 0, "m") == 0; })) {
            std::fprintf(stderr, "ligar-bench-tasti: try %d: Backspace never erased the m\n", i + 1);
            return 1;
        }
    }
    stampa_tempi("key press to echoed character", tempi);
    return 0;
}

void muovi(Banco& b, int x, int y) { mani::muovi(b.f, x, y); }

// The program rests when the region is what it was and nothing is drawn for a while.
bool a_riposo(Banco& b, const std::function<bool()>& fatto)
{
    if (!attendi(b, fatto))
        return false;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        if (!disegnata(b))
            return fatto();
    }
}

int clic(Banco& b, int x, int y, int rx, int ry, int rw, int rh, int tentativi, const char* tasto)
{
    KeySym ks = tasto ? XStringToKeysym(tasto) : NoSymbol;
    if (tasto && ks == NoSymbol) {
        std::fprintf(stderr, "ligar-bench-tasti: no keysym %s\n", tasto);
        return 2;
    }
    muovi(b, x, y);
    std::vector<uint8_t> prima;
    auto uguale = [&] {
        std::vector<uint8_t> ora;
        return vista::leggi(b.f, rx, ry, rw, rh, ora) && ora == prima;
    };
    // The program draws the cursor where the pointer went; then it rests.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (!vista::leggi(b.f, rx, ry, rw, rh, prima) || !a_riposo(b, uguale)) {
        std::fprintf(stderr, "ligar-bench-tasti: the window does not settle\n");
        return 1;
    }
    FaseCasuale fase;
    std::vector<double> tempi;
    for (int i = 0; i < tentativi; i++) {
        fase.attendi();
        disegnata(b);
        auto t0 = Orologio::now();
        XTestFakeButtonEvent(b.f.dpy, 1, True, 0);
        XTestFakeButtonEvent(b.f.dpy, 1, False, 0);
        XFlush(b.f.dpy);
        if (!attendi(b, [&] { return !uguale(); })) {
            std::fprintf(stderr, "ligar-bench-tasti: try %d: the click showed nothing\n", i + 1);
            return 1;
        }
        tempi.push_back(ms_da(t0));
        if (ks != NoSymbol)
            premi(b, ks);
        if (!a_riposo(b, uguale)) {
            std::fprintf(stderr, "ligar-bench-tasti: try %d: the region never came back\n", i + 1);
            return 1;
        }
    }
    stampa_tempi("click to the first change on the screen", tempi);
    return 0;
}

// Each move at its own time on one running clock, so that a late one does not
// lower the rate the window gets.
int giro(Banco& b, int x, int y, int raggio, int hz, double secondi)
{
    auto t0 = Orologio::now();
    auto passo = std::chrono::duration<double>(1.0 / std::max(1, hz));
    long mosse = 0;
    for (;; mosse++) {
        auto quando = t0 + std::chrono::duration_cast<Orologio::duration>(passo * mosse);
        if (quando - t0 >= std::chrono::duration<double>(secondi))
            break;
        std::this_thread::sleep_until(quando);
        // One turn a second, whatever the rate.
        double a = 2 * 3.14159265358979 * static_cast<double>(mosse) / hz;
        muovi(b, x + static_cast<int>(std::lround(raggio * std::cos(a))),
              y + static_cast<int>(std::lround(raggio * std::sin(a))));
        disegnata(b);
    }
    std::printf("%ld moves in %.1f s\n", mosse, ms_da(t0) / 1000);
    return 0;
}

int raffica(Banco& b, int passo_ms, const std::string& testo)
{
    auto t0 = Orologio::now();
    for (size_t i = 0; i < testo.size(); i++) {
        std::this_thread::sleep_until(t0 + std::chrono::milliseconds(passo_ms * static_cast<int>(i)));
        premi(b, static_cast<KeySym>(static_cast<unsigned char>(testo[i])));
    }
    // The program has had time for every key when nothing changes for a while.
    std::string visto, prima;
    auto fermo = Orologio::now();
    while (ms_da(fermo) < 1000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        visto = testo_del_campo(b, testo.c_str());
        if (visto != prima) {
            prima = visto;
            fermo = Orologio::now();
        }
    }
    std::printf("%s\n", visto.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr,
                     "uso: ligar-bench-tasti eco WIN X Y N | raffica WIN X Y MS TESTO |\n"
                     "       clic WIN X Y RX RY RW RH N [KEYSYM] | giro WIN X Y R HZ S\n");
        return 2;
    }
    Banco b;
    b.f.dpy = XOpenDisplay(nullptr);
    if (!b.f.dpy) {
        std::fprintf(stderr, "ligar-bench-tasti: no display\n");
        return 2;
    }
    int ev, err, maj, min;
    if (!XTestQueryExtension(b.f.dpy, &ev, &err, &maj, &min) ||
        !XDamageQueryExtension(b.f.dpy, &b.danno_evento, &err)) {
        std::fprintf(stderr, "ligar-bench-tasti: the X server lacks XTest or DAMAGE\n");
        return 2;
    }
    b.f.win = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    b.x = std::atoi(argv[3]);
    b.y = std::atoi(argv[4]);
    if (!vista::misura(b.f)) {
        std::fprintf(stderr, "ligar-bench-tasti: the window is not on the screen\n");
        return 2;
    }
    XDamageCreate(b.f.dpy, b.f.win, XDamageReportRawRectangles);
    std::string cmd = argv[1];
    int r = 2;
    if (cmd == "eco")
        r = eco(b, std::max(1, std::atoi(argv[5])));
    else if (cmd == "raffica" && argc >= 7)
        r = raffica(b, std::atoi(argv[5]), argv[6]);
    else if (cmd == "clic" && argc >= 10)
        r = clic(b, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]),
                 std::atoi(argv[8]), std::max(1, std::atoi(argv[9])), argc > 10 ? argv[10] : nullptr);
    else if (cmd == "giro" && argc >= 8)
        r = giro(b, b.x, b.y, std::atoi(argv[5]), std::atoi(argv[6]), std::atof(argv[7]));
    XCloseDisplay(b.f.dpy);
    return r;
}
