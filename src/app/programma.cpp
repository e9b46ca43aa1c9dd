#include "app/programma.h"

#include "app/schermi.h"
#include "calendar/giornate.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "state/stato.h"
#include "ui/toolkit.h"

int ligar_programma()
{
    azzera_memoria_programma();
    azzera_selezione();
    Avvio_Grafica();
    Presentazione();
    Preparo_Schermo();
    ax = 0;
    Go_Mouse(&ax, &bx, &cx, &dx);
    Cursor_Mouse(1);
    iniz();
    Leggi_Tasto();
    Targa();
    closegraph();
    program_exit(0);
}
