#include "app/recupero.h"

#include <cstdio>

#include "calendar/calendario.h"
#include "files/file_campionato.h"
#include "platform/fileset.h"
#include "platform/graphics.h"
#include "platform/places.h"
#include "platform/process.h"
#include "state/stato.h"
#include "ui/toolkit.h"

bool menu_in_attesa = false;

namespace {

int16_t* contatore_squadre = nullptr;
int16_t* contatore_giornate = nullptr;
int16_t* contatore_punti = nullptr;

// Whether the work in memory is kept: there is none, it is on the disk as
// it stands, or it has just been saved as a recovery, in the folder of the
// championships or, where that would not take it (held by another copy,
// read-only, full), in the user's own state folder. Either way, or when
// nothing took it, the user is told where it went.
bool lavoro_al_sicuro()
{
    if (!contatore_squadre || *contatore_squadre <= 0 || !calendario_da_salvare())
        return true;
    if (salvato_cosi(file, *contatore_squadre, *contatore_giornate, *contatore_punti))
        return true;
    char base[LUNG_FILE];
    int e = salva_recupero(*contatore_squadre, *contatore_giornate, *contatore_punti, base);
    if (e == CAMPIONATO_OK)
        return true;
    char motivo[64];
    testo_esito(e, nullptr, motivo, sizeof motivo);
    char dove[1024];
    char riga[256];
    if (plat::enter_state_folder(dove, sizeof dove)) {
        int altrove = salva_recupero(*contatore_squadre, *contatore_giornate, *contatore_punti, base);
        plat::leave_state_folder();
        if (altrove == CAMPIONATO_OK) {
            std::snprintf(riga, sizeof riga,
                          "ligar: la cartella dei campionati non prendeva il campionato in memoria (%s): "
                          "salvato come \"%s\" in ",
                          motivo, base);
            plat::say_on_stderr(riga, dove);
            return true;
        }
    }
    std::snprintf(riga, sizeof riga, "ligar: il campionato in memoria NON \x8A stato salvato (%s)", motivo);
    plat::say_on_stderr(riga);
    return false;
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
    // A logout waits only seconds before the end: another copy's hold on the
    // folder is waited for briefly, and the state folder takes the rest.
    if (!finestra)
        plat::set_lock_wait_ms(1500);
    if (!lavoro_al_sicuro() && finestra) {
        // Somebody is at the window: better a program that stays than work
        // that is lost. A logout cannot wait, whatever happened.
        Input_Sound();
        return true;
    }
    closegraph();
    program_exit(finestra ? 0 : 128 + segnale);
}
