// Runs one results command under the headless host over the main screen, as
// the main menu would call it, on a championship already in memory.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/schermi.h"
#include "platform/headless/runner.h"
#include "platform/keyboard.h"
#include "state/stato.h"
#include "support/programma.h"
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
            ax = plat::MOUSE_RESET;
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

}  // namespace prova
