// Championships on disk: the listing of those in the current folder, the names
// of their three files, and the save and the load of a whole championship.
// No screen here: the dialogues of app/campionato.cpp call these, and so can any
// program that has no screen; testo_esito says every outcome in words.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/formato.h"
#include "state/stato.h"

constexpr int MAX_ELENCO = 20;

// A file name of a championship: the base name, its extension, the NUL; on
// the disk a character of the name may take up to three bytes of UTF-8.
constexpr int LUNG_NOME_FILE = 3 * (LUNG_FILE - 1) + 5;

// Outcomes of carica_campionato and salva_campionato.
constexpr int CAMPIONATO_OK = 0;
constexpr int CAMPIONATO_NON_TROVATO = 1;    // load: a file missing, unreadable or not a plain file
constexpr int CAMPIONATO_NON_VALIDO = 2;     // load: a file that breaks the format, or files that disagree
constexpr int CAMPIONATO_NON_SALVATO = 3;    // save: the system refused it for another reason
constexpr int CAMPIONATO_IN_USO = 4;         // another copy of the program kept the folder busy
constexpr int CAMPIONATO_NOME_VUOTO = 5;     // save: no name, or one longer than `file` holds
constexpr int CAMPIONATO_NOME_BARRA = 6;     // save: a "/" in the name (on Windows a "\" too)
constexpr int CAMPIONATO_NOME_PUNTO = 7;     // save: a name beginning with "." (hidden, never listed)
constexpr int CAMPIONATO_DISCO_PIENO = 8;    // save: no space left (or the quota)
constexpr int CAMPIONATO_PERMESSO = 9;       // save: the folder or a file may not be written
constexpr int CAMPIONATO_SOLA_LETTURA = 10;  // save: a read-only disk
constexpr int CAMPIONATO_NON_FILE = 11;  // a folder, a device or a link has the name of a file, the lock or the journal
constexpr int CAMPIONATO_ESISTE = 12;    // save of a new name: the name is taken
constexpr int CAMPIONATO_ILLEGGIBILE = 13;   // load: a file is there, but the system refused to read it
constexpr int CAMPIONATO_CAMBIATO = 14;      // save: a new file was put aside by somebody else before its rename
constexpr int CAMPIONATO_NOME_SISTEMA = 15;  // save: a name the system takes for a stream, a device or another name

// The words for an outcome, in code page 437, as the screens show them: for
// a load the whole message with the file's name ("File x.rec non valido !!"),
// for a save the reason ("Disco pieno"); empty for CAMPIONATO_OK.
void testo_esito(int esito, const char* nome_file, char* testo, std::size_t dim);

// The base names of the first MAX_ELENCO ".cal" files of the current folder, in
// name order, extension in any letter case; how many there are. Names are the
// program's (code page 437), each once, whichever way the disk spells it.
int elenco_campionati(char elenco[MAX_ELENCO][LUNG_FILE]);

// The name on disk of a championship's file: an existing file of that base name
// whose extension differs only in letter case, or that an earlier build named
// in code page 437, else the base name in UTF-8 with the extension as given
// (lower case). False when no such file exists.
bool nome_su_disco(const char* base, const char* estensione, char nome[LUNG_NOME_FILE]);

// Writes the three files as one set: either all three are replaced or none
// is, also when the program or the machine stops half-way (see
// platform/fileset.h), and never while another copy saves or loads in the folder.
int salva_campionato(const char* base, int nsquadre, int ngiornate, int punti_vittoria);
// The same for a name that must be new: CAMPIONATO_ESISTE, and nothing
// written, when a file of it is there, also one that another copy wrote
// while this one was getting ready.
int salva_campionato_nuovo(const char* base, int nsquadre, int ngiornate, int punti_vittoria);

// Writes a championship brought from elsewhere (another computer, another
// build) under base: its three files (in PARTE_ order) byte for byte, so
// that what went out comes back the same, and only once they pass every
// check a load makes, so that what is brought in is what loads. A name a
// save would refuse, or files a load would refuse, write nothing (*parte
// names the file at fault of CAMPIONATO_NON_VALIDO); otherwise the set
// replaces one of that name whole, as a save does, and a recovery of that
// name is a recovery no more.
int importa_campionato(const char* base, const FileLetto parti[3], int* parte);
// The checks of importa_campionato alone, writing nothing: what to say
// before asking whether to replace a set of that name.
int controlla_importazione(const char* base, const FileLetto parti[3], int* parte);

// Whether the last save, also one that failed, had already put the new
// files in the place of the old (the next load reads them): what is true
// to say after a failure.
bool salvataggio_compiuto();

// Saves under a name of its own that no file in the folder has yet:
// "recupero", else "recupero2", "recupero3" ...; the name taken into base.
// The recovery remembers the championship it came from (origine, empty when
// it never had a name) in a hidden file of its set, ".<base>.origine": its
// three files stay those of any championship, which every build loads.
// Loading a recovery loads it as that championship (`file` is origine), and
// the next save of it removes the recovery in the same journalled save.
constexpr int MAX_RECUPERI = 99;
int salva_recupero(int nsquadre, int ngiornate, int punti_vittoria, const char* origine, char base[LUNG_FILE]);
// The k-th recovery's name (from 1): "recupero", "recupero2" ...
void recupero_numero(int k, char base[LUNG_FILE]);

// A recovery of the current folder.
constexpr int ORIGINE_IGNOTA = 0;      // an earlier build's: no file of its origin
constexpr int ORIGINE_SENZA_NOME = 1;  // of a championship never saved
constexpr int ORIGINE_NOME = 2;        // of the championship `nome`
struct Recupero {
    char base[LUNG_FILE];
    int origine;
    char nome[LUNG_FILE];
    int giorno, mese, ora, minuto;  // when it was saved, by the local clock
    long long quando;
};
// The recoveries of the current folder, newest first; how many (at most max).
int elenco_recuperi(Recupero* elenco, int max);
// Whether a recovery holds work its championship's files here do not: it
// is newer than they are, or they are not there, or it never had a name;
// never one without its own file (an earlier build's, or a championship
// that somebody named so).
bool recupero_da_offrire(const Recupero* r);
// Removes a recovery's files; false when one of them stays.
bool elimina_recupero(const char* base);
// Loads a recovery of the user's state folder (platform/places.h), where a
// forced end put it when the folder would not take it; as carica_campionato.
int carica_recupero_dallo_stato(const char* base, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria,
                                char* base_caricata, char nome_file[LUNG_NOME_FILE]);

// Whether the files of base hold exactly the championship in memory: then
// there is nothing in memory that a recovery would have to keep.
bool salvato_cosi(const char* base, int nsquadre, int ngiornate, int punti_vittoria);

// Reads and checks all three files as one set, and only then replaces the
// championship in memory and copies the base name into base_caricata (the
// `file` of the championship). On any failure nothing in memory has changed,
// base_caricata included, and nome_file names the file that failed.
int carica_campionato(const char* base, int16_t* nsquadre, int16_t* ngiornate, int16_t* punti_vittoria,
                      char* base_caricata, char nome_file[LUNG_NOME_FILE]);
