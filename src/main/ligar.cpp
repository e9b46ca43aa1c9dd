#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "app/programma.h"
#include "app/pubblica.h"
#include "esporta/in_memoria.h"
#include "platform/host.h"
#include "platform/host_calls.h"
#include "platform/places.h"
#include "platform/process.h"
#include "platform/quit.h"
#ifdef _WIN32
#include "platform/win/win_host.h"
using Finestra = win::WinHost;
#elif defined(__EMSCRIPTEN__)
#include "main/ligar_file_web.h"
#include "platform/web/web_host.h"
using Finestra = web::WebHost;
#else
#include "platform/sdl/sdl_host.h"
using Finestra = sdl::SdlHost;
#endif

namespace {

const char* const testo_aiuto =
    "Uso: ligar [OPZIONI]\n"
    "Tiene un campionato di calcio alla volta, in una finestra: squadre, calendario\n"
    "giornata per giornata, risultati, classifica, statistiche, stampe e salvataggi.\n"
    "I campionati si leggono e si scrivono nella cartella corrente; ligar-avvio apre\n"
    "il programma nella cartella dei campionati (~/Ligar, o LIGAR_CARTELLA).\n"
    "\n"
    "  -h, --help       mostra questo aiuto\n"
    "  -V, --version    mostra la versione\n"
    "\n"
    "Nella finestra: Alt+Invio o F11 schermo intero, F12 salva l'immagine dello\n"
    "schermo in un file PNG della cartella corrente, F9 pubblica il campionato in\n"
    "memoria (pagina, immagine e PDF) in pubblicati/NOME/ della cartella corrente.\n"
    "LIGAR_STAMPANTE: un file o un dispositivo che riceve le stampe al posto della\n"
    "stampante predefinita.\n"
    "Uscita: 0 dal programma, 1 se la grafica non parte, 2 riga di comando errata.\n";

// Whether the program is to start: --help and --version answer here and
// end, and so does the first word that is neither, as an error.
bool riga_di_comando(int argc, char** argv, int* codice)
{
    if (argc < 2)
        return true;
    const char* a = argv[1];
    *codice = 0;
    if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
        std::fputs(testo_aiuto, stdout);
    } else if (std::strcmp(a, "-V") == 0 || std::strcmp(a, "--version") == 0) {
        std::puts("ligar " LIGAR_VERSIONE);
    } else {
        std::fprintf(stderr, "ligar: %s: %s\n%s", a[0] == '-' ? "opzione sconosciuta" : "argomento inatteso", a,
                     testo_aiuto);
        *codice = 2;
    }
    return false;
}

long long adesso() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace

int main(int argc, char** argv)
{
    int codice = 0;
    if (!riga_di_comando(argc, argv, &codice))
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? codice : (codice ? codice : 1);
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    // No launcher of ours starts the program in the user's championships on
    // Windows or in a browser: it goes there itself (made on first use, with
    // the sample).
    std::string cartella;
    plat::enter_championships_folder(&cartella);
#endif
    // An interrupt from the terminal must not cost the user an unsaved championship.
    std::signal(SIGINT, SIG_IGN);
    // A logout or a shutdown: the work in memory is saved before the end.
    plat::install_quit_signals();
    // F9 publishes the championship in memory with ligar-esporta's own code.
    registra_pubblicatore(pubblica_campionato_in_memoria);
    orologio_di_pubblicazione(adesso);
#ifdef __EMSCRIPTEN__
    prepara_file_della_pagina();
#endif
    Finestra host;
    plat::install_host(&host);
    plat::platform_reset();
#ifdef __EMSCRIPTEN__
    ascolta_la_pagina();
#endif
    program_exit(ligar_programma());
}
