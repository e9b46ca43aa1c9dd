#include <csignal>

#include "app/programma.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/quit.h"
#include "platform/sdl/sdl_host.h"

int main()
{
    // An interrupt from the terminal must not cost the user an unsaved championship.
    std::signal(SIGINT, SIG_IGN);
    // A logout or a shutdown: the work in memory is saved before the end.
    plat::install_quit_signals();
    sdl::SdlHost host;
    plat::install_host(&host);
    plat::platform_reset();
    program_exit(ligar_programma());
}
