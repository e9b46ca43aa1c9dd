// The program's CUPS backend against the server that cups_integrazione.sh
// starts: a headless run whose printer is the real default destination.
//   cups_cliente porta        a free loopback port
//   cups_cliente stato        0 when the printer is ready, 1 when not
//   cups_cliente classifica   prints the standings report; 0 when delivered
//   cups_cliente non_pronta   0 when the program says the printer is not
//                             available and, told "n", prints nothing
//   cups_cliente gocciola LOG a server that answers every connection a byte
//                             a second and never finishes: its port on
//                             standard output, then in LOG, one line each,
//                             "aperta N", "lasciata N MS" when the client
//                             left after MS ms, "finita N" when the server
//                             stopped talking first (after a minute)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/programma.h"
#include "platform/cp437.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/printer_cups.h"
#include "support/campionato_script.h"

namespace {

class HostCups : public headless::HeadlessHost {
public:
    plat::PrinterBackend& printer() override { return cups_; }

private:
    plat::CupsPrinter cups_;
};

int porta()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &l) != 0)
        return 1;
    std::printf("%d\n", ntohs(a.sin_port));
    close(s);
    return 0;
}

int gocciola(const char* registro)
{
    std::FILE* log = std::fopen(registro, "w");
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    if (!log || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 8) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &l) != 0)
        return 1;
    std::printf("%d\n", ntohs(a.sin_port));
    std::fflush(stdout);
    std::mutex m;
    auto scrivi = [&](const std::string& riga) {
        std::lock_guard<std::mutex> g(m);
        std::fprintf(log, "%s\n", riga.c_str());
        std::fflush(log);
    };
    const std::string risposta = "HTTP/1.1 200 OK\r\nContent-Length: 99999\r\n\r\n";
    for (int n = 1;; n++) {
        int c = accept(s, nullptr, nullptr);
        if (c < 0)
            return 1;
        scrivi("aperta " + std::to_string(n));
        std::thread([c, n, &risposta, &scrivi] {
            auto t0 = std::chrono::steady_clock::now();
            auto ms = [&] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
                    .count();
            };
            // What the client sends is read and let go; its end is the client leaving.
            for (size_t i = 0; ms() < 60000;) {
                pollfd p{c, POLLIN, 0};
                if (poll(&p, 1, 1000) == 1) {
                    char b[512];
                    if (recv(c, b, sizeof b, 0) <= 0) {
                        scrivi("lasciata " + std::to_string(n) + " " + std::to_string(ms()));
                        close(c);
                        return;
                    }
                    continue;
                }
                if (send(c, &risposta[i++ % risposta.size()], 1, MSG_NOSIGNAL) != 1) {
                    scrivi("lasciata " + std::to_string(n) + " " + std::to_string(ms()));
                    close(c);
                    return;
                }
            }
            scrivi("finita " + std::to_string(n));
            close(c);
        }).detach();
    }
}

bool esegui(const std::string& script, HostCups& h)
{
    std::vector<headless::ScriptEvent> eventi;
    std::string errore;
    if (!headless::parse_script(script, eventi, errore)) {
        std::printf("script: %s\n", errore.c_str());
        return false;
    }
    h.run(eventi, ligar_programma);
    return true;
}

int conta(const HostCups& h, const char* testo)
{
    int n = 0;
    for (const auto& t : h.texts())
        n += t.utf8 == testo;
    return n;
}

// Four teams made through "Gestione Camp.", the first matchday typed in
// through "Risultati", then "Stampa" and "4) Classifica": the program's own
// job, through the program's own check and report of a job not handed over.
int classifica()
{
    HostCups h;
    if (!esegui(prova::script_classifica_in_stampa(), h))
        return 2;
    bool menu = conta(h, "4) Classifica") > 0;
    bool fallita = conta(h, "Stampa non riuscita !!") > 0;
    if (!menu) {
        std::printf("the printing menu never showed\n");
        return 1;
    }
    if (fallita) {
        std::printf("the program reported the job not handed over\n");
        return 1;
    }
    return 0;
}

int non_pronta()
{
    prova::NuovoCampionato c;
    c.squadre = {"Aurora", "Borgo"};
    c.giornate = prova::andata_completa(2);
    HostCups h;
    auto t0 = std::chrono::steady_clock::now();
    if (!esegui(prova::script_nuovo_campionato(c) + "key S\nkey n\n", h))
        return 2;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    int avvisi = conta(h, "Stampante non disponibile") + conta(h, "Vuoi riprovare s/n");
    bool menu = conta(h, "1) Elenco squadre") > 0;
    std::printf("program: %s (%lld ms)\n", avvisi == 2 && !menu ? "printer not available, gave up" : "no warning",
                static_cast<long long>(ms));
    return avvisi == 2 && !menu ? 0 : 1;
}

int stato()
{
    plat::CupsPrinter p;
    auto t0 = std::chrono::steady_clock::now();
    int s = p.status();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    if (s == plat::PRN_READY)
        std::printf("pronta (%lld ms)\n", static_cast<long long>(ms));
    else
        std::printf("non pronta 0x%02X: %s (%lld ms)\n", s, plat::cp437_to_utf8(p.last_error()).c_str(),
                    static_cast<long long>(ms));
    return s == plat::PRN_READY ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string cosa = argc > 1 ? argv[1] : "";
    if (cosa == "porta")
        return porta();
    if (cosa == "stato")
        return stato();
    if (cosa == "classifica")
        return classifica();
    if (cosa == "non_pronta")
        return non_pronta();
    if (cosa == "gocciola" && argc > 2)
        return gocciola(argv[2]);
    std::fprintf(stderr, "uso: cups_cliente porta|stato|classifica|non_pronta|gocciola LOG\n");
    return 2;
}
