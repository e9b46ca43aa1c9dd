#include "app/programma.h"

#include "app/menu.h"
#include "app/pubblica.h"
#include "app/recupero.h"
#include "app/schermi.h"
#include "calendar/calendario.h"
#include "calendar/giornate.h"
#include "platform/keyboard.h"
#include "platform/places.h"
#include "platform/publish.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// Ctrl-Break and Ctrl-C must never stop the program: the answer is always "go on".
int c_break() { return 1; }

}  // namespace

int ligar_programma()
{
    azzera_memoria_programma();
    azzera_selezione();
    azzera_calendario();
    azzera_orologio();
    registra_contatori(nullptr, nullptr, nullptr);
    menu_in_attesa = false;
    // A recovery that the last forced end could not leave beside the
    // championships: said before anything else, for whoever reads the log.
    char dove[1024];
    if (plat::recovery_in_state_folder(dove, sizeof dove))
        plat::say_on_stderr("ligar: c'\x8A un campionato di recupero, salvato all'ultima uscita forzata, in ", dove);
    Avvio_Grafica();
    Presentazione();
    ctrlbrk(c_break);
    plat::set_quit_hook(uscita_forzata);
    plat::set_publish_hook(pubblica_in_memoria);
    Preparo_Schermo();
    ax = plat::MOUSE_RESET;
    Go_Mouse(&ax, &bx, &cx, &dx);
    Cursor_Mouse(1);
    iniz();
    menu_principale();
}
