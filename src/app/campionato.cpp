#include "app/campionato.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/file_campionato.h"
#include "files/formato.h"
#include "platform/graphics.h"
#include "platform/title.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// How many 8-pixel characters of a listed line fit: in the first column
// before the second one starts at x 500, and from either column to the inside
// edge of the frame (x 604, the shadow included).
constexpr size_t CARATTERI_PRIMA_COLONNA = 13;
constexpr size_t CARATTERI_FINO_AL_BORDO_PRIMA = 26;
constexpr size_t CARATTERI_FINO_AL_BORDO_SECONDA = 13;

bool risposta_no(const char* s)
{
    return std::tolower(static_cast<unsigned char>(s[0])) == 'n' &&
           std::tolower(static_cast<unsigned char>(s[1])) == 'o' && s[2] == '\0';
}

// The listing of the championships found and the choice among them; false
// when the user asked for another name, or there was nothing to choose.
bool scegli_dall_elenco(char base[LUNG_FILE])
{
    static char elenco[MAX_ELENCO][LUNG_FILE];
    int n = elenco_campionati(elenco);
    if (n == 0)
        Scrivo_in_XY(395, 280, DEFAULT_FONT, 1, 1, RED, "Nessun Campionato Trovato");
    for (int i = 0; i < n; i++) {
        char riga[LUNG_FILE + 16];
        std::snprintf(riga, sizeof riga, "%d)%.*s ", i, LUNG_FILE - 1, elenco[i]);
        // A long name is cut only where it would run into a name of the
        // second column on its row, or out of the frame; it is still picked
        // by its number.
        size_t posto = i >= 10      ? CARATTERI_FINO_AL_BORDO_SECONDA
                       : i + 10 < n ? CARATTERI_PRIMA_COLONNA
                                    : CARATTERI_FINO_AL_BORDO_PRIMA;
        if (std::strlen(riga) > posto)
            riga[posto] = '\0';
        Scrivo_in_XY(i < 10 ? 390 : 500, 205 + 12 * (i % 10), DEFAULT_FONT, 1, 1, RED, riga);
    }
    Scrivo_in_XY(390, 330, DEFAULT_FONT, 1, 1, CYAN, "NO per altri files");
    if (n == 0)
        return false;
    char risposta[3];
    int k = 0;
    for (;;) {
        // The field does not clear what was typed before, and a refused
        // number must not stay under the next one.
        Riempi(470, 360, 520, 380, LIGHTGRAY);
        risposta[0] = '\0';
        Input_Str("", risposta, 2, BLUE, 485, 370, 0);
        if (risposta_no(risposta))
            break;
        k = std::atoi(risposta);  // an empty answer is 0, the first one listed
        if (k >= 0 && k < n)
            break;
    }
    Riempi(470, 360, 520, 380, LIGHTGRAY);
    if (risposta_no(risposta))
        return false;
    std::strcpy(base, elenco[k]);
    return true;
}

// "File <name> <what>" on the listing's last line. A long name would run out
// of the frame and off the screen: its base is cut, the cut marked with "~",
// and the extension kept, since it tells which of the three files failed.
void messaggio_file(const char* esito, const char* nome_file)
{
    const int x = 390, destra = 604;  // the inside of the listing's frame
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    const char* punto = std::strrchr(nome_file, '.');
    int base = punto ? static_cast<int>(punto - nome_file) : static_cast<int>(std::strlen(nome_file));
    const char* estensione = nome_file + base;
    char messaggio[LUNG_NOME_FILE + 32];
    std::snprintf(messaggio, sizeof messaggio, "File %s %s", nome_file, esito);
    for (int tenuti = base - 1; tenuti > 0 && x + textwidth(messaggio) - 1 > destra; tenuti--)
        std::snprintf(messaggio, sizeof messaggio, "File %.*s~%s %s", tenuti, nome_file, estensione, esito);
    Scrivo_in_XY(x, 373, SMALL_FONT, 4, 0, MAGENTA, messaggio);
}

}  // namespace

namespace {

// Under the save's field, inside the work area: why the save did not happen.
constexpr int MOTIVO_X = 375, MOTIVO_Y = 245;

void motivo(int esito)
{
    char testo[48];
    testo_esito(esito, nullptr, testo, sizeof testo);
    Scrivo_in_XY(MOTIVO_X, MOTIVO_Y, DEFAULT_FONT, 1, 1, YELLOW, testo);
}

// The dialogue of a save; whether the championship is now on the disk. An
// empty name ends it quietly, unless the user had just said yes to a save.
bool dialogo_salva(int nsquadre, int ngiornate, char* nome_camp, int punti_vittoria, bool chiesto)
{
    if (nsquadre == 0) {
        Rifiuto_In_Area(PRINCIPALE_FILES, 200, "Nessun dato in memoria !!!");
        return false;
    }
    char nome[LUNG_FILE] = "";
    if (nome_camp[0] != ' ')
        std::strcpy(nome, nome_camp);
    Zoom_Cornice(370, 180, 620, 230, GREEN);
    setcolor(BLACK);
    Input_Str("File :", nome, 21, BLUE, 440, 205, 0);
    int esito = CAMPIONATO_NOME_VUOTO;
    if (nome[0] != '\0') {
        std::strcpy(nome_camp, nome);
        esito = salva_campionato(nome, nsquadre, ngiornate, punti_vittoria);
        if (esito == CAMPIONATO_OK) {
            plat::title_championship(nome);
        } else if (salvataggio_compiuto()) {
            // The new files are in place, so the championship is saved; the
            // user must still know that the disk complained afterwards.
            plat::title_championship(nome);
            Scrivo(15, "Salvato, ma il disco ha dato errore !!!");
            motivo(esito);
            Leggi_Tasto();
            Riempi(370, 140, 625, MOTIVO_Y + 12, BROWN);
            return true;
        } else {
            // The old files are still there; the user must know that this
            // championship is not, before leaving the program perhaps.
            Scrivo(15, "Errore di apertura file !!!");
        }
    }
    if (esito != CAMPIONATO_OK && (chiesto || esito != CAMPIONATO_NOME_VUOTO)) {
        motivo(esito);
        Leggi_Tasto();
    }
    Riempi(370, 140, 625, MOTIVO_Y + 12, BROWN);
    return esito == CAMPIONATO_OK;
}

}  // namespace

int salva(int nsquadre, int ngiornate, char* nome_camp, int punti_vittoria)
{
    dialogo_salva(nsquadre, ngiornate, nome_camp, punti_vittoria, false);
    return 0;
}

bool salva_su_domanda(int nsquadre, int ngiornate, char* nome_camp, int punti_vittoria)
{
    return dialogo_salva(nsquadre, ngiornate, nome_camp, punti_vittoria, true) || nsquadre == 0;
}

int load(int16_t* nsquadre, int16_t* ngiornate, char* nome_camp, int16_t* punti_vittoria)
{
    Cornice(380, 170, 610, 390);
    Scrivo_in_XY(430, 190, DEFAULT_FONT, 1, 1, CYAN, "Elenco Campionati");
    char base[LUNG_FILE] = "";
    if (!scegli_dall_elenco(base)) {
        Scrivo_in_XY(390, 340, DEFAULT_FONT, 1, 0, MAGENTA, "Inserisci il nome");
        Input_Str("", base, 25, BLUE, 394, 360, 0);
        if (base[0] == '\0') {
            Pulisci_Area_Lavoro();
            return 0;
        }
    }
    char nome_file[LUNG_NOME_FILE];
    int esito = carica_campionato(base, nsquadre, ngiornate, punti_vittoria, nome_camp, nome_file);
    if (esito == CAMPIONATO_OK) {
        plat::title_championship(nome_camp);
        // Loaded as the earlier build saved it; the user must know why two
        // lines of the standings have one name.
        if (squadra_omonima(squadre, *nsquadre) >= 0) {
            Scrivo_in_XY(390, 373, SMALL_FONT, 4, 0, MAGENTA, "Squadre con lo stesso nome !!");
            Leggi_Tasto();
        }
    } else {
        messaggio_file(esito == CAMPIONATO_NON_VALIDO    ? "non valido !!"
                       : esito == CAMPIONATO_IN_USO      ? "in uso !!"
                       : esito == CAMPIONATO_NON_FILE    ? "non \x8A un file !!"
                       : esito == CAMPIONATO_ILLEGGIBILE ? "illeggibile !!"
                                                         : "non trovato !!",
                       nome_file);
        Leggi_Tasto();
    }
    Pulisci_Area_Lavoro();
    return 0;
}
