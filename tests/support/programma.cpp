/*
 * Runs the real program on a key script and answers questions about what the run recorded. The
 * host that esegui returns owns the recorded texts, tones and shots, and the searches walk them in
 * recorded order without changing them. Event pointers lead into the host's own lists, so the host
 * must outlive them. The time momento gives can be passed as da to leave out what came before a
 * shot.
 */
#include "support/programma.h"

#include "app/programma.h"
#include "platform/graphics.h"

namespace prova {

std::unique_ptr<headless::HeadlessHost> esegui(const std::string& script, const headless::Options& opzioni)
{
    return headless::run_script(script, ligar_programma, opzioni);
}

int conta_testi(const headless::HeadlessHost& h, const std::string& t)
{
    int n = 0;
    for (const auto& e : h.texts())
        n += e.utf8 == t;
    return n;
}

const headless::TextEvent* trova_testo(const headless::HeadlessHost& h, const std::string& t)
{
    for (const auto& e : h.texts())
        if (e.utf8 == t)
            return &e;
    return nullptr;
}

const headless::TextEvent* ultimo_testo(const headless::HeadlessHost& h, const std::string& t)
{
    const headless::TextEvent* r = nullptr;
    for (const auto& e : h.texts())
        if (e.utf8 == t)
            r = &e;
    return r;
}

const headless::TextEvent* testo_a(const headless::HeadlessHost& h, const std::string& t, int x, int y)
{
    for (const auto& e : h.texts())
        if (e.utf8 == t && e.x == x && e.y == y)
            return &e;
    return nullptr;
}

std::vector<const headless::TextEvent*> occorrenze(const headless::HeadlessHost& h, const std::string& t, uint64_t da)
{
    std::vector<const headless::TextEvent*> v;
    for (const auto& e : h.texts())
        if (e.utf8 == t && e.t >= da)
            v.push_back(&e);
    return v;
}

std::vector<std::string> testi_a(const headless::HeadlessHost& h, int x, int y, uint64_t da)
{
    std::vector<std::string> v;
    for (const auto& e : h.texts())
        if (e.x == x && e.y == y && e.t >= da)
            v.push_back(e.utf8);
    return v;
}

const headless::TextEvent* ultimo_a(const headless::HeadlessHost& h, int x, int y)
{
    const headless::TextEvent* r = nullptr;
    for (const auto& e : h.texts())
        if (e.x == x && e.y == y)
            r = &e;
    return r;
}

uint64_t momento(const headless::HeadlessHost& h, const std::string& shot)
{
    const headless::ShotEvent* s = h.shot(shot);
    // For an unknown shot name, UINT64_MAX passed on as da filters out the recording instead of
    // letting all of it through.
    return s ? s->t : UINT64_MAX;
}

int avvisi(const headless::HeadlessHost& h, uint64_t da)
{
    int n = 0;
    const auto& t = h.tones();
    // Written as i + 7 so that the unsigned index cannot wrap when fewer than eight tones were
    // recorded.
    for (size_t i = 0; i + 7 < t.size(); i++) {
        if (t[i].t < da)
            continue;
        bool avviso = true;
        for (size_t k = 0; k < 8; k++)
            avviso = avviso && t[i + k].hz == (k % 2 ? 880u : 659u) && t[i + k].ms == 20u;
        if (avviso) {
            n++;
            // With the loop's own i++ this passes all eight tones: sixteen in a row make two
            // warnings, found at 0 and 8.
            i += 7;
        }
    }
    return n;
}

// Pixels lie row by row; x and y must be on the screen, as nothing checks them here.
int pixel(const headless::ShotEvent& s, int x, int y) { return s.pixels[static_cast<size_t>(y * SCREEN_W + x)]; }

}  // namespace prova
