/*
 * Keeps the championship in memory from being lost at a forced end, and offers at the next start
 * what was kept. uscita_forzata calls lavoro_al_sicuro, which tries the championships' folder and
 * then the state folder. offri_recuperi goes through the same two places in the same order and
 * loads at most one recovery. The counters stay with the menu: registra_contatori lends their
 * addresses, and until then memory counts as empty.
 */
#include "app/recupero.h"

#include <cstdio>
#include <cstring>

#include "calendar/calendario.h"
#include "files/file_campionato.h"
#include "platform/fileset.h"
#include "platform/graphics.h"
#include "platform/places.h"
#include "platform/process.h"
#include "platform/title.h"
#include "state/stato.h"
#include "ui/toolkit.h"

// Up while the main loop waits for a command; down during a command and during the offers at the
// start. uscita_forzata reads it to decide what a closed window means.
bool menu_in_attesa = false;

namespace {

// These addresses are borrowed and set together, so testing this one for null answers for all
// three. What they point to must outlive the registration.
int16_t* contatore_squadre = nullptr;
int16_t* contatore_giornate = nullptr;
int16_t* contatore_punti = nullptr;

}  // namespace

// True when ending now would lose nothing: there is nothing to save, the same data is already on
// the disk, or a recovery was written in one of the two folders. False comes after both attempts
// failed, once the reason has gone to the terminal.
bool lavoro_al_sicuro()
{
    if (!contatore_squadre || *contatore_squadre <= 0 || !calendario_da_salvare())
        return true;
    // An identical copy is enough, under the championship's own name or as the recovery it was
    // loaded from, and no further recovery is written then.
    if (salvato_cosi(file, *contatore_squadre, *contatore_giornate, *contatore_punti) ||
        salvato_cosi(recupero_caricato, *contatore_squadre, *contatore_giornate, *contatore_punti))
        return true;
    char base[LUNG_FILE];
    int e = salva_recupero(*contatore_squadre, *contatore_giornate, *contatore_punti, file, base);
    if (e == CAMPIONATO_OK)
        return true;
    // A failure after the new files took their place left the recovery
    // here all the same; the state folder may still take a sounder copy.
    bool qui = salvataggio_compiuto();
    char base_qui[LUNG_FILE];
    // The second attempt is given base again, so the first name is kept for the message about the
    // copy in the championships' folder.
    std::memcpy(base_qui, base, sizeof base_qui);
    char motivo[64];
    testo_esito(e, nullptr, motivo, sizeof motivo);
    char dove[1024];
    char riga[384];
    if (plat::enter_state_folder(dove, sizeof dove)) {
        int altrove = salva_recupero(*contatore_squadre, *contatore_giornate, *contatore_punti, file, base);
        bool la = altrove == CAMPIONATO_OK || salvataggio_compiuto();
        // Left before either outcome is handled, so that no path goes on with the state folder
        // still entered.
        plat::leave_state_folder();
        if (la) {
            char dopo[64] = "";
            testo_esito(altrove, nullptr, dopo, sizeof dopo);
            char poi[96] = "";
            if (dopo[0])
                std::snprintf(poi, sizeof poi, " (il disco ha poi dato errore: %s)", dopo);
            std::snprintf(riga, sizeof riga,
                          "ligar: la cartella dei campionati non prendeva il campionato in memoria (%s): "
                          "salvato come \"%s\"%s in ",
                          motivo, base, poi);
            plat::say_on_stderr(riga, dove);
            return true;
        }
    }
    if (qui) {
        std::snprintf(riga, sizeof riga,
                      "ligar: il campionato in memoria \x8A salvato come \"%s\" nella cartella dei campionati, "
                      "ma il disco ha dato errore (%s)",
                      base_qui, motivo);
        plat::say_on_stderr(riga);
        return true;
    }
    std::snprintf(riga, sizeof riga, "ligar: il campionato in memoria NON \x8A stato salvato (%s)", motivo);
    plat::say_on_stderr(riga);
    return false;
}

namespace {

// The offer in the work area of the main screen, a line at a time in the
// look of the main menu's questions, the name on a line of its own when
// "Recupero di" and the name do not fit together.
constexpr int OFFERTA_X = 380, OFFERTA_Y = 150, OFFERTA_PASSO = 14;
// The 245 pixels make 30 characters of 8 pixels. "Recupero di " takes 12 of them, so a name of up
// to 18 shares its line.
constexpr int CARATTERI_RIGA = (625 - OFFERTA_X) / 8;

int riga_offerta(int riga, const char* testo)
{
    Scrivo_in_XY(OFFERTA_X, OFFERTA_Y + OFFERTA_PASSO * riga, DEFAULT_FONT, 1, 0, BLUE, testo);
    return riga + 1;
}

// Returns the first free row, where the question goes. A nameless recovery from the state folder
// fills rows 0 to 3 and returns 4, drawn at y 150 + 14 * 4 = 206.
int mostra_recupero(const Recupero& r, bool nello_stato)
{
    int riga = 0;
    if (r.origine == ORIGINE_NOME) {
        char testo[LUNG_FILE + 16];
        std::snprintf(testo, sizeof testo, "Recupero di %s", r.nome);
        if (static_cast<int>(std::strlen(testo)) <= CARATTERI_RIGA) {
            riga = riga_offerta(riga, testo);
        } else {
            riga = riga_offerta(riga, "Recupero di");
            riga = riga_offerta(riga, r.nome);
        }
    } else {
        riga = riga_offerta(riga, "Recupero di un campionato");
        riga = riga_offerta(riga, "senza nome");
    }
    char quando[32];
    std::snprintf(quando, sizeof quando, "del %02d/%02d alle %02d:%02d", r.giorno, r.mese, r.ora, r.minuto);
    riga = riga_offerta(riga, quando);
    if (nello_stato)
        riga = riga_offerta(riga, "fuori dalla cartella");
    return riga;
}

// One recovery offered: true when it was loaded.
bool offri(const Recupero& r, bool nello_stato, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria)
{
    int riga = mostra_recupero(r, nello_stato);
    riga_offerta(riga, "Caricare ? [s/n]");
    bool carica = input();
    bool caricato = false;
    if (carica) {
        char nome_file[LUNG_NOME_FILE];
        int e = nello_stato ? carica_recupero_dallo_stato(r.base, nsquadre, ngiornate, punti_vittoria, file, nome_file)
                            : carica_campionato(r.base, nsquadre, ngiornate, punti_vittoria, file, nome_file);
        caricato = e == CAMPIONATO_OK;
        if (caricato) {
            plat::title_championship(file);
        } else {
            // A failed load deletes nothing: the reason stays on the screen until a key is
            // pressed, and the false returned lets the next recovery be offered.
            char testo[LUNG_NOME_FILE + 32];
            testo_esito(e, nome_file, testo, sizeof testo);
            riga_offerta(riga + 1, testo);
            Leggi_Tasto();
        }
    } else {
        riga_offerta(riga + 1, "Tenerlo ? [s/n]");
        if (!input()) {
            char dove[1024];
            if (!nello_stato)
                elimina_recupero(r.base);
            else if (plat::enter_state_folder(dove, sizeof dove)) {
                // The call takes just the base name, so the state folder has to be entered first.
                // When that fails, the recovery is left where it is.
                elimina_recupero(r.base);
                plat::leave_state_folder();
            }
        }
    }
    Pulisci_Area_Lavoro();
    return caricato;
}

}  // namespace

void offri_recuperi(int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria)
{
    static Recupero elenco[MAX_RECUPERI];
    int n = elenco_recuperi(elenco, MAX_RECUPERI);
    // The first recovery loaded ends the offers, since loading another would replace it in memory.
    for (int i = 0; i < n; i++)
        if (recupero_da_offrire(&elenco[i]) && offri(elenco[i], false, nsquadre, ngiornate, punti_vittoria))
            return;
    char dove[1024];
    if (!plat::recovery_in_state_folder(dove, sizeof dove) || !plat::enter_state_folder(dove, sizeof dove))
        return;
    n = elenco_recuperi(elenco, MAX_RECUPERI);
    // Left as soon as the list is read, because offri enters the folder by itself when it has to
    // delete. The list is reused, the first folder's entries being finished with.
    plat::leave_state_folder();
    for (int i = 0; i < n; i++)
        if (recupero_da_offrire(&elenco[i]) && offri(elenco[i], true, nsquadre, ngiornate, punti_vittoria))
            return;
}

void registra_contatori(int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria)
{
    contatore_squadre = nsquadre;
    contatore_giornate = ngiornate;
    contatore_punti = punti_vittoria;
}

int squadre_in_memoria() { return contatore_squadre ? *contatore_squadre : 0; }

// On false the three outputs are left untouched, so a caller must give them a value beforehand.
bool contatori_in_memoria(int* nsquadre, int* ngiornate, int* punti_vittoria)
{
    if (!contatore_squadre || *contatore_squadre <= 0)
        return false;
    *nsquadre = *contatore_squadre;
    *ngiornate = *contatore_giornate;
    *punti_vittoria = *contatore_punti;
    return true;
}

bool uscita_forzata(plat::QuitReason motivo, int segnale)
{
    if (motivo == plat::QuitReason::Leaving) {
        lavoro_al_sicuro();
        return true;
    }
    bool finestra = motivo == plat::QuitReason::WindowClosed;
    // With the menu waiting, a window close is answered with false and nothing is saved here.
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
    // Reached when the work is safe, or when a logout could not save it. A closed window exits
    // with 0, a signal with 128 plus its number: 15 gives 143.
    closegraph();
    program_exit(finestra ? 0 : 128 + segnale);
}
