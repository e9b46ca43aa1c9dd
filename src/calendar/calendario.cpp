#include "calendar/calendario.h"

#include <cstdio>
#include <cstring>

#include "calendar/archivio.h"
#include "calendar/elenco.h"
#include "calendar/giornate.h"
#include "output/visualizza.h"
#include "platform/console.h"
#include "platform/dir.h"
#include "platform/graphics.h"
#include "platform/timing.h"
#include "platform/title.h"
#include "rules/berger.h"
#include "rules/forma.h"
#include "state/stato.h"
#include "ui/toolkit.h"

namespace {

// As many as the screen has lines for below the first one.
constexpr int MAX_ARCHIVI_ELENCATI = 40;

// From the reset of the old championship until the round entry: the teams of
// the new one are not settled yet, so there is no championship to save.
bool impostazione_in_corso = false;

// Whether another team than team k (from 0) already has this name.
bool nome_preso(const char* nome, int k, int n)
{
    for (int i = 0; i < n; i++)
        if (i != k && std::strncmp(squadre[i], nome, LUNG_NOME) == 0)
            return true;
    return false;
}

// Each team is compared only with those before it, so each pair is checked once: for three teams
// 1-0, 2-0 and 2-1. Two empty names count as equal.
bool nomi_ripetuti(int n)
{
    for (int i = 0; i < n; i++)
        if (nome_preso(squadre[i], i, i))
            return true;
    return false;
}

// A warning in the prompt bar, heard and acknowledged with a key, which is
// given back: it may be the first letter of the correction.
int avviso(const char* testo)
{
    domanda(testo, RED);
    Input_Sound();
    return Leggi_Tasto();
}

// The files write NESSUNA_EVIDENZA where no team is highlighted: a team of
// that name would lose its highlight at the first save.
bool evidenza_riservata(const char* nome) { return std::strcmp(nome, NESSUNA_EVIDENZA) == 0; }

// The highlighted team's name, asked until it is one the files can keep;
// empty for none.
void chiedi_evidenziata(char nome[LUNG_NOME])
{
    for (int tasto = 0;;) {
        std::memset(nome, 0, LUNG_NOME);
        if (tasto == 0)
            Input_Str("Quale :", nome, LUNG_NOME - 1, BLACK, 380, 105, 0);
        else
            Riprendi_Str("Quale :", nome, LUNG_NOME - 1, BLACK, 380, 105, 0, tasto);
        if (!evidenza_riservata(nome))
            return;
        Pannello(290, 70, 590, 120, 1);
        Scrivo_in_XY(300, 85, DEFAULT_FONT, 1, 0, RED, "AAA non si pu\x95 evidenziare !!");
        Scrivo_in_XY(300, 105, DEFAULT_FONT, 1, 0, BLACK, "(nei file vuol dire nessuna)");
        Input_Sound();
        tasto = Leggi_Tasto();
        Pannello(290, 70, 590, 120, 1);
        Scrivo_in_XY(300, 85, DEFAULT_FONT, 1, 0, BLACK, "Vuoi evidenziare una squadra ? [s/n]");
    }
}

void titolo(int colore)
{
    Clear_Video(BROWN);
    Cornice(210, 15, 440, 55);
    Scrivo_in_XY(240, 22, TRIPLEX_FONT, 1, 0, colore, "Nuovo campionato");
}

void elenca_archivi()
{
    static char nomi[MAX_ARCHIVI_ELENCATI][DIR_NAME_MAX];
    int k = plat::list_program_names("*.abc", &nomi[0][0], DIR_NAME_MAX, MAX_ARCHIVI_ELENCATI);
    for (int i = 0; i < k; i++)
        Scrivo_in_XY(390, 15 + 12 * i, DEFAULT_FONT, 1, 1, BLUE, nomi[i]);
    if (k == 0)
        Scrivo_in_XY(95, 150, DEFAULT_FONT, 1, 1, RED, "Nessun Archivio Trovato");
}

// The teams of an archive; false when it cannot be taken, and then the
// championship in memory is already gone.
bool da_archivio(int16_t* nsquadre, int16_t* punti_vittoria, int* n, int* punti)
{
    elenca_archivi();
    *nsquadre = 0;
    // The reset must come before the load: a short archive leaves the names it does not hold as
    // they were, and without it those of the old championship would show through.
    iniz();
    Pannello(10, 40, 300, 80, 1);
    char nome[LUNG_NOME_ARCHIVIO + 1] = "";
    Input_Str("Archivio :", nome, LUNG_NOME_ARCHIVIO, BLACK, 110, 60, 0);
    if (!carica_archivio(nome, n, punti)) {
        console_write("\nErrore lettura file");
        Leggi_Tasto();
        return false;
    }
    *punti_vittoria = static_cast<int16_t>(*punti);
    *nsquadre = static_cast<int16_t>(*n);
    // The highlighted name takes the first place, over whatever name the archive has there. The
    // flag must be set before mostra, which chooses its layout by it.
    if (std::strcmp(squ_vis, NESSUNA_EVIDENZA) != 0) {
        std::memcpy(squadre[0], squ_vis, LUNG_NOME);
        record[0].evidenza = 1;
    }
    mostra(*n, *punti, squ_vis);
    return true;
}

// Teams typed one by one; false when the user gave up, with nsquadre and
// ngiornate set for that.
bool da_tastiera(int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria, int* n, int* punti)
{
    *nsquadre = 0;
    iniz();
    titolo(RED);
    Pannello(20, 70, 250, 120, 1);
    *n = Input_Num("Numero di squadre", 0, 0, MAX_SQUADRE, GREEN, 180, 85, 0);
    if (*n == 0) {
        *nsquadre = 0;
        *ngiornate = 0;
        return false;
    }
    *nsquadre = static_cast<int16_t>(*n);
    *punti = Input_Num("Punti per Vittoria", 3, 2, 15, GREEN, 180, 100, 0);
    *punti_vittoria = static_cast<int16_t>(*punti);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    Pannello(290, 70, 590, 120, 1);
    Scrivo_in_XY(300, 85, DEFAULT_FONT, 1, 0, BLACK, "Vuoi evidenziare una squadra ? [s/n]");
    if (input()) {
        char nome[LUNG_NOME];
        chiedi_evidenziata(nome);
        if (nome[0]) {
            std::memcpy(squ_vis, nome, LUNG_NOME);
            std::memcpy(squadre[0], nome, LUNG_NOME);
            record[0].evidenza = 1;
        }
    }
    bool evidenza = record[0].evidenza != 0;
    Pannello(20, 140, 230, ELENCO_Y1, 1);
    if (evidenza)
        riga_squadra(0, ELENCO_Y_EVIDENZA, RED);
    int y0 = evidenza ? ELENCO_Y_EVIDENZA : ELENCO_Y;
    for (int i = evidenza ? 1 : 0; i < *n;) {
        barra_domande();
        char prompt[24];
        std::snprintf(prompt, sizeof prompt, "%d\xF8 Squadra", i + 1);
        char nome[LUNG_NOME] = "";
        Input_Str(prompt, nome, LUNG_NOME - 1, BLACK, 120, 455, 0);
        // Two teams of one name cannot both play: said, and the field comes
        // back empty for the right name (the list shows the team that has it).
        while (nome[0] && nome_preso(nome, i, i)) {
            int tasto = avviso("Squadra gi\x85 inserita !!");
            barra_domande();
            std::memset(nome, 0, sizeof nome);
            Riprendi_Str(prompt, nome, LUNG_NOME - 1, BLACK, 120, 455, 0, tasto);
        }
        if (nome[0]) {
            std::memcpy(squadre[i], nome, LUNG_NOME);
            riga_squadra(i, y0 + ELENCO_PASSO * i, BLACK);
            i++;
            continue;
        }
        barra_domande();
        Scrivo_in_XY(40, 455, DEFAULT_FONT, 1, 0, BLACK, "Vuoi uscire ? [s/n]");
        if (input()) {
            *nsquadre = 0;
            *ngiornate = 0;
            return false;
        }
    }
    return true;
}

// Two teams of one name cannot both play: an archive may bring them (a short
// one leaves names empty), and the review does not end until they differ.
bool ripetuti_detto(int n)
{
    if (!nomi_ripetuti(n))
        return false;
    avviso("Squadre con lo stesso nome !!");
    return true;
}

void revisione(int n)
{
    domanda("Confermi le squadre ? [s/n]", BLACK);
    if (input() && !ripetuti_detto(n))
        return;
    for (;;) {
        barra_domande();
        int k = Input_Num("Quale vuoi modificare", 0, 0, n, GREEN, 230, 455, 0);
        if (k == 0) {
            if (ripetuti_detto(n))
                continue;
            return;
        }
        barra_domande();
        char prompt[24];
        std::snprintf(prompt, sizeof prompt, "%d\xF8 Squadra", k);
        char nome[LUNG_NOME];
        std::memcpy(nome, squadre[k - 1], LUNG_NOME);
        Input_Str(prompt, nome, LUNG_NOME - 1, BLACK, 120, 455, 0);
        // A name another team has, or for the highlighted team the files'
        // word for none: said, and the field comes back with the name the
        // team has, to be changed again.
        for (;;) {
            bool riservato = k == 1 && record[0].evidenza && evidenza_riservata(nome);
            if (!riservato && !nome_preso(nome, k - 1, n))
                break;
            int tasto = avviso(riservato ? "AAA non si pu\x95 evidenziare !!" : "Squadra gi\x85 inserita !!");
            barra_domande();
            std::memcpy(nome, squadre[k - 1], LUNG_NOME);
            Riprendi_Str(prompt, nome, LUNG_NOME - 1, BLACK, 120, 455, 0, tasto);
        }
        std::memcpy(squadre[k - 1], nome, LUNG_NOME);
        if (k == 1 && record[0].evidenza)
            std::memcpy(squ_vis, nome, LUNG_NOME);
        disegna_elenco(ELENCO_Y1, n);
        domanda("Ancora modifiche ? [s/n]", BLACK);
        if (!input() && !ripetuti_detto(n))
            return;
    }
}

// A seed short enough to be noted down and typed again after --seme, taken
// from the clock: two set-ups hardly ever draw alike.
uint64_t seme_del_sorteggio()
{
    time_of_day t;
    gettime(&t);
    uint64_t s = plat::clock_ms() * 7919u +
                 static_cast<uint64_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredth);
    return s % 1000000u;
}

// The whole calendar made at once by the tables ligar-calendario uses, in
// list order or drawn; false when the user enters it by hand.
bool calendario_automatico(int n, int16_t* ngiornate)
{
    // The new championship has no round yet, whatever the old one had.
    *ngiornate = 0;
    domanda("Calendario automatico ? [s/n]", BLACK);
    bool si = input();
    barra_domande();
    if (!si)
        return false;
    int ordine[MAX_SQUADRE];
    domanda("Sorteggio ? [s/n]", BLACK);
    if (input()) {
        uint64_t seme = seme_del_sorteggio();
        ordine_sorteggiato(n, seme, ordine);
        // The seed is all it takes to make the same draw again.
        char riga[40];
        std::snprintf(riga, sizeof riga, "Seme del sorteggio : %llu", static_cast<unsigned long long>(seme));
        domanda(riga, BLUE);
        Leggi_Tasto();
    } else {
        ordine_elenco(n, ordine);
    }
    andata_berger(n, ordine);
    compila_ritorno(n);
    *ngiornate = static_cast<int16_t>(giornate_totali(n));
    vista_calendario_completo(n);
    return true;
}

}  // namespace

void mostra(int n, int punti, const char* evidenziata)
{
    titolo(BLUE);
    char riga[48];
    std::snprintf(riga, sizeof riga, "Numero di squadre : %d", n);
    Scrivo_in_XY(20, 90, DEFAULT_FONT, 1, 0, BLACK, riga);
    std::snprintf(riga, sizeof riga, "Punti per Vittoria : %d", punti);
    Scrivo_in_XY(350, 90, DEFAULT_FONT, 1, 0, BLACK, riga);
    // The layout depends on the flag in record[0], not on the name passed in, which is only
    // printed.
    if (record[0].evidenza) {
        std::snprintf(riga, sizeof riga, "In evidenza : %s", evidenziata);
        Scrivo_in_XY(20, 110, DEFAULT_FONT, 1, 0, BLACK, riga);
        Pannello(20, 140, 230, ELENCO_Y1, 1);
        riga_squadra(0, ELENCO_Y_EVIDENZA, RED);
        for (int i = 1; i < n; i++)
            riga_squadra(i, ELENCO_Y_EVIDENZA + ELENCO_PASSO * i, BLACK);
    } else {
        Pannello(20, 140, 230, ELENCO_Y1, 1);
        for (int i = 0; i < n; i++)
            riga_squadra(i, ELENCO_Y + ELENCO_PASSO * i, BLACK);
    }
    barra_domande();
}

// The flag outlives a run that ended in the middle of the setup, so a fresh start has to lower it.
void azzera_calendario() { impostazione_in_corso = false; }

bool calendario_da_salvare()
{
    // The recovery takes this false as nothing to keep, and does not save a half-made line-up.
    if (impostazione_in_corso)
        return false;
    // Not a plain query: the open round is closed first, so the caller compares and saves the
    // tables as this leaves them.
    chiudi_giornata_aperta();
    return true;
}

void calendario(int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria)
{
    impostazione_in_corso = true;
    Clear_Video(BROWN);
    Scrivo_in_XY(10, 15, DEFAULT_FONT, 1, 0, BLACK, "Vuoi caricare un archivio ? [s/n]");
    int n = 0, punti = 3;
    bool pronto = input() ? da_archivio(nsquadre, punti_vittoria, &n, &punti)
                          : da_tastiera(nsquadre, ngiornate, punti_vittoria, &n, &punti);
    // Either way the championship in memory is gone, and the new one has no files yet.
    plat::title_championship("");
    if (!pronto) {
        impostazione_in_corso = false;
        return;
    }
    revisione(n);
    salvarchivio(n, punti);
    barra_domande();
    for (int i = 0; i < n; i++)
        std::memcpy(record[i].nome, squadre[i], LUNG_NOME);
    impostazione_in_corso = false;
    if (!calendario_automatico(n, ngiornate)) {
        bottone_esc();
        if (!inserisci_giornate(GIORNATE_NUOVO_CAMPIONATO, n, 0, ngiornate))
            *nsquadre = 0;
    }
    Cursor_Mouse(1);
    Mouse_Off();
}
