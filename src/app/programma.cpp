#include "app/programma.h"

#include "state/stato.h"

int ligar_programma()
{
    azzera_memoria_programma();
    return 0;
}
