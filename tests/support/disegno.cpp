/*
 * Runs drawing code inside a headless script once graphics are started, and copies the viewport
 * and framebuffer before the script's function returns, for tests to examine afterwards.
 */
#include "support/disegno.h"

#include "platform/headless/runner.h"

namespace prova {

Disegno disegna(const std::function<void()>& f, const std::string& script)
{
    Disegno d;
    d.host = headless::run_script(script, [&] {
        int driver = VGA, modo = VGAHI;
        initgraph(&driver, &modo, "");
        f();
        getviewsettings(&d.vp);
        d.fb = schermo_ora();
        return 0;
    });
    return d;
}

std::vector<uint8_t> schermo_ora()
{
    return std::vector<uint8_t>(plat::framebuffer(), plat::framebuffer() + SCREEN_W * SCREEN_H);
}

}  // namespace prova
