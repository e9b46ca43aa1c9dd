// Runs one results command under the headless host over the main screen, as
// the main menu would call it, on a championship already in memory; and the
// small look-ups the results tests make in what was drawn.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/schermi.h"
#include "platform/headless/runner.h"
#include "platform/keyboard.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace prova {

// LIGAR_SHOTS_DIR asks for the pictures of the runs, to look at them.
inline headless::Options opzioni_con_foto()
{
    headless::Options o;
    if (const char* d = std::getenv("LIGAR_SHOTS_DIR"))
        o.shots_dir = d;
    return o;
}

// The command starts from the main screen with the mouse set up, as after a
// press of "Risultati". With attendi_dopo the run waits for one more key once
// the command has returned, so that a script can picture what it left.
inline std::unique_ptr<headless::HeadlessHost> sul_menu(const std::string& script, const std::function<int()>& comando,
                                                       bool attendi_dopo = false)
{
    return headless::run_script(
        script,
        [&] {
            Avvio_Grafica();
            Preparo_Schermo();
            ax = 0;
            Go_Mouse(&ax, &bx, &cx, &dx);
            Cursor_Mouse(1);
            int esito = comando();
            if (attendi_dopo)
                Leggi_Tasto();
            return esito;
        },
        opzioni_con_foto());
}

// Script lines for goals typed into the two score fields.
inline std::string punteggio(int casa, int ospite)
{
    return "type " + std::to_string(casa) + "\nkey Enter\ntype " + std::to_string(ospite) + "\nkey Enter\n";
}

// When a shot was taken: the texts drawn after it came after that script line.
inline uint64_t momento(const headless::HeadlessHost& h, const std::string& shot)
{
    const headless::ShotEvent* s = h.shot(shot);
    return s ? s->t : UINT64_MAX;
}

// The texts drawn with their reference point at (x, y), from time t on.
inline std::vector<std::string> testi_a(const headless::HeadlessHost& h, int x, int y, uint64_t da = 0)
{
    std::vector<std::string> v;
    for (const auto& e : h.texts())
        if (e.x == x && e.y == y && e.t >= da)
            v.push_back(e.utf8);
    return v;
}

inline const headless::TextEvent* ultimo_a(const headless::HeadlessHost& h, int x, int y)
{
    const headless::TextEvent* r = nullptr;
    for (const auto& e : h.texts())
        if (e.x == x && e.y == y)
            r = &e;
    return r;
}

// Every time the text t was drawn, from time da on.
inline std::vector<const headless::TextEvent*> occorrenze(const headless::HeadlessHost& h, const std::string& t,
                                                          uint64_t da = 0)
{
    std::vector<const headless::TextEvent*> v;
    for (const auto& e : h.texts())
        if (e.utf8 == t && e.t >= da)
            v.push_back(&e);
    return v;
}

// How many refusal sounds were played from time da on: each is four pairs
// of tones, the first of every pair at 659 Hz.
inline int avvisi(const headless::HeadlessHost& h, uint64_t da = 0)
{
    int n = 0;
    for (const auto& t : h.tones())
        n += t.hz == 659 && t.t >= da;
    return n / 4;
}

}  // namespace prova
