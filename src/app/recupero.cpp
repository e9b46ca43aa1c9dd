#include "app/recupero.h"

#include "calendar/calendario.h"
#include "files/file_campionato.h"
#include "platform/graphics.h"
#include "platform/process.h"
#include "state/stato.h"
#include "ui/toolkit.h"

bool menu_in_attesa = false;

namespace {

int16_t* contatore_squadre = nullptr;
int16_t* contatore_giornate = nullptr;
int16_t* contatore_punti = nullptr;

// Whether the work in memory is kept: there is none, it is on the disk as
// it stands, or it has just been saved as a recovery.
bool lavoro_al_sicuro()
{
    if (!contatore_squadre || *contatore_squadre <= 0 || !calendario_da_salvare())
        return true;
    if (salvato_cosi(file, *contatore_squadre, *contatore_giornate, *contatore_punti))
        return true;
    char base[LUNG_FILE];
    return salva_recupero(*contatore_squadre, *contatore_giornate, *contatore_punti, base) == CAMPIONATO_OK;
}

}  // namespace

void registra_contatori(int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria)
{
    contatore_squadre = nsquadre;
    contatore_giornate = ngiornate;
    contatore_punti = punti_vittoria;
}

int squadre_in_memoria() { return contatore_squadre ? *contatore_squadre : 0; }

bool uscita_forzata(plat::QuitReason motivo, int segnale)
{
    bool finestra = motivo == plat::QuitReason::WindowClosed;
    if (finestra && menu_in_attesa)
        return false;
    if (!lavoro_al_sicuro() && finestra) {
        // Somebody is at the window: better a program that stays than work
        // that is lost. A logout cannot wait, whatever happened.
        Input_Sound();
        return true;
    }
    closegraph();
    program_exit(finestra ? 0 : 128 + segnale);
}
