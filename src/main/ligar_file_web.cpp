// Moving work in and out of the program in a browser: championship files
// brought from the computer are checked as a load checks them and written
// as the program's own saves are (in the program's thread, at its next
// wait, where a save waits for the browser's storage); the screen's
// picture and the published folder go to the page, which hands them to the
// user as downloads.
#include "main/ligar_file_web.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/pubblica.h"
#include "calendar/archivio.h"
#include "esporta/in_memoria.h"
#include "files/file_campionato.h"
#include "platform/cp437.h"
#include "platform/dir.h"
#include "platform/host_calls.h"
#include "platform/page_work.h"

// The page's side (ligar_file.js).
extern "C" {
// The next errand the page has for the program, or 0: its id, and into v
// what it is (a Lavoro) and, for a set, its name (UTF-8) and its three
// files in the load's order, each as its bytes and their count; the bytes
// are the program's to free.
int ligar_file_prossimo(uintptr_t* v);
// How it went: esito is a CAMPIONATO_ outcome, testo its words in UTF-8;
// esiste, for a check, whether the folder has a set of that name.
void ligar_file_esito(int id, int esito, const char* testo, int esiste);
// Bytes handed to the user as a file of that name and type.
int ligar_file_scarica(const char* nome, const uint8_t* dati, int n, const char* tipo);
// The files under a folder handed to the user as one zip archive.
int ligar_file_scarica_cartella(const char* cartella, const char* nome_zip);
}

namespace {

constexpr const char* CARTELLA_PUBBLICATI = "/tmp/ligar-pubblicati";

std::string in_utf8(const char* cp437) { return plat::cp437_to_utf8(cp437); }

// The program's name of a name that came from the computer, or false with
// the reason: a longer name could not be offered again at the next save,
// and one with a character that code page 437 lacks could be neither shown
// nor typed.
bool nome_del_programma(const char* utf8, char base[LUNG_FILE], std::string* perche)
{
    if (plat::program_name(utf8, base, LUNG_FILE))
        return true;
    std::u32string lettere = plat::utf8_codepoints(utf8);
    *perche = std::string(utf8) + ": " +
              (lettere.size() >= static_cast<std::size_t>(LUNG_FILE) ? "nome più lungo di 29 caratteri"
                                                                     : "nel nome un carattere che Ligar non scrive");
    return false;
}

// The words for an outcome, in UTF-8: a load's for files it would refuse,
// a save's for a name or a folder that refused them.
std::string parole(int esito, const char* base, int parte)
{
    if (esito == CAMPIONATO_OK)
        return "";
    static const char* const estensioni[3] = {".rsl", ".cal", ".rec"};
    char nome[LUNG_NOME_FILE];
    std::snprintf(nome, sizeof nome, "%s%s", base, estensioni[parte >= 0 && parte < 3 ? parte : 0]);
    char testo[160];
    testo_esito(esito, nome, testo, sizeof testo);
    return in_utf8(testo);
}

// What the page asks: everything runs here, in the program's own thread at
// one of its waits, never beside a program asleep in the middle of its own
// calls, whose stack it would overwrite.
enum Lavoro { CONTROLLA = 1, IMPORTA = 2, IMMAGINE = 3, CONTROLLA_ARCHIVIO = 4, IMPORTA_ARCHIVIO = 5 };

// Whether the folder holds a file of the championship base, in any
// spelling the program would load.
bool esiste(const char* base)
{
    char disco[LUNG_NOME_FILE];
    for (const char* e : {"rsl", "cal", "rec"})
        if (nome_su_disco(base, e, disco))
            return true;
    return false;
}

// F12: the picture as the program drew it, without the pointer, named as
// the desktop names it in the folder.
bool immagine()
{
    char* dati = nullptr;
    std::size_t n = 0;
    std::FILE* f = open_memstream(&dati, &n);
    if (!f)
        return false;
    bool ok = plat::write_png(f, plat::framebuffer(), SCREEN_W, SCREEN_H);
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        std::time_t adesso = std::time(nullptr);
        std::tm locale{};
        localtime_r(&adesso, &locale);
        char nome[40];
        std::strftime(nome, sizeof nome, "ligar-%Y%m%d-%H%M%S.png", &locale);
        ok = ligar_file_scarica(nome, reinterpret_cast<const uint8_t*>(dati), static_cast<int>(n), "image/png") != 0;
    }
    std::free(dati);
    return ok;
}

// A set from the computer, checked (nothing written) or brought in: a save
// of the program's own, durable before it is said done.
void insieme(int id, int lavoro, const uintptr_t* v)
{
    FileLetto parti[3];
    for (int i = 0; i < 3; i++)
        parti[i] = {reinterpret_cast<const unsigned char*>(v[2 + 2 * i]), static_cast<std::size_t>(v[3 + 2 * i])};
    char base[LUNG_FILE];
    std::string perche;
    if (!nome_del_programma(reinterpret_cast<const char*>(v[1]), base, &perche)) {
        ligar_file_esito(id, CAMPIONATO_NOME_VUOTO, perche.c_str(), 0);
        return;
    }
    int parte = 0;
    int e = lavoro == CONTROLLA ? controlla_importazione(base, parti, &parte) : importa_campionato(base, parti, &parte);
    ligar_file_esito(id, e, parole(e, base, parte).c_str(), lavoro == CONTROLLA && esiste(base) ? 1 : 0);
}

// A team archive from the computer (v: its name without ".abc", its
// bytes), checked or brought in as its loader and its save would have it.
void archivio(int id, int lavoro, const uintptr_t* v)
{
    const char* utf8 = reinterpret_cast<const char*>(v[1]);
    const auto* dati = reinterpret_cast<const unsigned char*>(v[2]);
    auto dim = static_cast<std::size_t>(v[3]);
    char nome[LUNG_FILE_ARCHIVIO];
    if (!plat::program_name(utf8, nome, LUNG_NOME_ARCHIVIO + 1)) {
        std::string perche = std::string(utf8) + ".abc: " +
                             (plat::utf8_codepoints(utf8).size() > static_cast<std::size_t>(LUNG_NOME_ARCHIVIO)
                                  ? "nome più lungo di 20 caratteri"
                                  : "nel nome un carattere che Ligar non scrive");
        ligar_file_esito(id, CAMPIONATO_NOME_VUOTO, perche.c_str(), 0);
        return;
    }
    bool ok = lavoro == CONTROLLA_ARCHIVIO ? archivio_importabile(nome, dati, dim) : importa_archivio(nome, dati, dim);
    char file[LUNG_FILE_ARCHIVIO + 4];
    std::snprintf(file, sizeof file, "%s.abc", nome);
    char testo[160] = "";
    if (!ok)
        testo_esito(lavoro == CONTROLLA_ARCHIVIO ? CAMPIONATO_NON_VALIDO : CAMPIONATO_NON_SALVATO, file, testo,
                    sizeof testo);
    static plat::ProgramFile trovato;
    bool c_e = lavoro == CONTROLLA_ARCHIVIO && plat::find_program_file(file, &trovato);
    ligar_file_esito(id, ok ? CAMPIONATO_OK : CAMPIONATO_NON_VALIDO, in_utf8(testo).c_str(), c_e ? 1 : 0);
}

void lavori_della_pagina()
{
    uintptr_t v[8] = {};
    while (int id = ligar_file_prossimo(v)) {
        if (v[0] == IMMAGINE)
            ligar_file_esito(id, immagine() ? CAMPIONATO_OK : CAMPIONATO_NON_SALVATO, "", 0);
        else if (v[0] == CONTROLLA_ARCHIVIO || v[0] == IMPORTA_ARCHIVIO)
            archivio(id, static_cast<int>(v[0]), v);
        else
            insieme(id, static_cast<int>(v[0]), v);
        for (int i : {1, 2, 4, 6})
            std::free(reinterpret_cast<void*>(v[i]));
        v[1] = v[2] = v[4] = v[6] = 0;
    }
}

// F9 in a browser: the published folder goes to the user as a zip, since
// the page's folder is no place the user can open.
bool pubblica_e_scarica(const char* nome, int nsquadre, int ngiornate, int punti_vittoria, char* riga1, char* riga2,
                        std::size_t dim)
{
    std::error_code ec;
    std::filesystem::remove_all(CARTELLA_PUBBLICATI, ec);
    if (!pubblica_campionato_in_memoria(nome, nsquadre, ngiornate, punti_vittoria, riga1, riga2, dim))
        return false;
    bool ok = false;
    for (const auto& d : std::filesystem::directory_iterator(CARTELLA_PUBBLICATI, ec)) {
        std::string base = d.path().filename().string();
        ok = ligar_file_scarica_cartella(d.path().c_str(), (base + ".zip").c_str()) != 0;
        std::snprintf(
            riga1, dim, "%s",
            plat::utf8_to_cp437(ok ? "Scaricato " + base + ".zip" : std::string("Pubblicazione non scaricata !!"))
                .c_str());
    }
    std::filesystem::remove_all(CARTELLA_PUBBLICATI, ec);
    return ok;
}

}  // namespace

void prepara_file_della_pagina()
{
    luogo_di_pubblicazione(CARTELLA_PUBBLICATI, true);
    registra_pubblicatore(pubblica_e_scarica);
}

void ascolta_la_pagina() { plat::set_page_work_hook(lavori_della_pagina); }
