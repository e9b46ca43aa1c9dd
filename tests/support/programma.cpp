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

int pixel(const headless::ShotEvent& s, int x, int y) { return s.pixels[static_cast<size_t>(y * SCHERMO_L + x)]; }

}  // namespace prova
