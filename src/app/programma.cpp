#include "app/programma.h"

#include "app/menu.h"
#include "app/schermi.h"
#include "calendar/giornate.h"
#include "platform/keyboard.h"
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
    Avvio_Grafica();
    Presentazione();
    ctrlbrk(c_break);
    Preparo_Schermo();
    ax = 0;
    Go_Mouse(&ax, &bx, &cx, &dx);
    Cursor_Mouse(1);
    iniz();
    menu_principale();
}
