// The real program in the real window, with a SIGTERM that does what the
// handler of a logout must do and nothing more: set a flag and wake the
// host. The program must then see the flag at its next look for input, also
// when the window was asleep with nothing due. It says where it saw it in
// the file "svegliato" and ends with exit code 0.
#include <signal.h>

#include <cstdio>
#include <cstring>

#include "app/programma.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wake.h"

namespace {

volatile sig_atomic_t arrivato = 0;

void al_segnale(int)
{
    arrivato = 1;
    plat::wake_host();
}

class Ospite : public sdl::SdlHost {
public:
    void input_poll(plat::Poll what) override
    {
        SdlHost::input_poll(what);
        guarda(what == plat::Poll::Mouse ? "mouse" : "tastiera");
    }
    void wait_input(unsigned ms, const plat::InputWatch& w) override
    {
        SdlHost::wait_input(ms, w);
        guarda("attesa");
    }
    void delay(unsigned ms) override
    {
        SdlHost::delay(ms);
        guarda("pausa");
    }

private:
    void guarda(const char* dove)
    {
        if (!arrivato)
            return;
        if (std::FILE* f = std::fopen("svegliato", "w")) {
            std::fprintf(f, "%s\n", dove);
            std::fclose(f);
        }
        exit_program(0);
    }
};

}  // namespace

int main()
{
    struct sigaction sa {};
    sa.sa_handler = al_segnale;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    Ospite host;
    plat::install_host(&host);
    plat::platform_reset();
    program_exit(ligar_programma());
}
