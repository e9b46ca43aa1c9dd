// The Windows printer against the system's spooler (under Wine, the CUPS
// server that stampa_wine.sh starts): the program in the headless host with
// the system's own printer, as ligar.exe has it.
//   stampa_cliente stato        the printer's state and its words; 0 when ready
//   stampa_cliente classifica   prints the standings report; 0 when delivered
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/programma.h"
#include "platform/cp437.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/host_calls.h"
#include "support/campionato_script.h"

namespace {

class HostSpooler : public headless::HeadlessHost {
public:
    plat::PrinterBackend& printer() override { return *stampante_; }

private:
    std::unique_ptr<plat::PrinterBackend> stampante_ = plat::make_system_printer();
};

int conta(const HostSpooler& h, const char* testo)
{
    int n = 0;
    for (const auto& t : h.texts())
        n += t.utf8 == testo;
    return n;
}

int stato()
{
    auto p = plat::make_system_printer();
    int s = p->status();
    std::printf("stato %d: %s\n", s, plat::cp437_to_utf8(p->last_error()).c_str());
    return s == plat::PRN_READY ? 0 : 1;
}

// Four teams, the first matchday's results, then "Stampa" and "4) Classifica".
int classifica()
{
    std::string script = prova::script_classifica_in_stampa();
    std::vector<headless::ScriptEvent> eventi;
    std::string errore;
    if (!headless::parse_script(script, eventi, errore)) {
        std::printf("script: %s\n", errore.c_str());
        return 2;
    }
    HostSpooler h;
    h.run(eventi, ligar_programma);
    if (conta(h, "4) Classifica") == 0) {
        std::printf("the printing menu never showed\n");
        return 1;
    }
    if (conta(h, "Stampa non riuscita !!") > 0) {
        std::printf("the program reported the job not handed over: %s\n",
                    plat::cp437_to_utf8(h.printer().last_error()).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "stato") == 0)
        return stato();
    if (argc == 2 && std::strcmp(argv[1], "classifica") == 0)
        return classifica();
    std::fprintf(stderr, "uso: stampa_cliente stato|classifica\n");
    return 2;
}
