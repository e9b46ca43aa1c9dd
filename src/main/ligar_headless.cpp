#include <ctime>

#include "app/programma.h"
#include "app/pubblica.h"
#include "esporta/in_memoria.h"
#include "platform/headless/runner.h"
#include "platform/os_file.h"

namespace {

long long adesso() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace

int main(int argc, char** argv)
{
    plat::os::command_start(&argc, &argv);
    // F9 publishes with ligar-esporta's own code, as in the window.
    registra_pubblicatore(pubblica_campionato_in_memoria);
    orologio_di_pubblicazione(adesso);
    return headless::runner_main(argc, argv, ligar_programma);
}
