// The program's CUPS backend against the server that cups_integrazione.sh
// starts: a headless run whose printer is the real default destination.
//   cups_cliente porta        a free loopback port
//   cups_cliente stato        0 when the printer is ready, 1 when not
//   cups_cliente classifica   prints the standings report; 0 when delivered
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "output/rapporti.h"
#include "platform/cp437.h"
#include "platform/headless/runner.h"
#include "platform/printer_cups.h"
#include "state/stato.h"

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

void metti(int i, const char* nome, std::initializer_list<int> v)
{
    std::strcpy(squadre[i], nome);
    std::strcpy(record[i].nome, nome);
    int16_t* campi[] = {&record[i].punti,        &record[i].giocate,          &record[i].vinte,
                        &record[i].pareggiate,   &record[i].perse,            &record[i].gol_fatti,
                        &record[i].gol_subiti,   &record[i].giocate_casa,     &record[i].vinte_casa,
                        &record[i].pareggiate_casa, &record[i].perse_casa,    &record[i].fatti_casa,
                        &record[i].subiti_casa,  &record[i].giocate_fuori,    &record[i].vinte_fuori,
                        &record[i].pareggiate_fuori, &record[i].perse_fuori,  &record[i].fatti_fuori,
                        &record[i].subiti_fuori, &record[i].media_inglese};
    int k = 0;
    for (int x : v)
        *campi[k++] = static_cast<int16_t>(x);
}

int classifica()
{
    HostCups h;
    bool consegnato = false;
    h.run({}, [&] {
        azzera_memoria_programma();
        iniz();
        std::strcpy(file, "prova");
        metti(0, "Citt\x85 di Castello", {3, 1, 1, 0, 0, 2, 1, 1, 1, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0});
        metti(1, "Borgo", {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0});
        metti(2, "Dinamo", {1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2});
        metti(3, "Aurora", {0, 1, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 2, -1});
        std::strcpy(matrice[0][0][0], squadre[0]);
        std::strcpy(risultati[0][0], "2-1");
        printer_begin_job();
        stampa_classifica(4, file);
        stampa_congedo();
        consegnato = printer_end_job();
        if (!consegnato)
            std::printf("non consegnato: %s\n", plat::cp437_to_utf8(printer_last_error()).c_str());
        return 0;
    });
    return consegnato ? 0 : 1;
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
    std::fprintf(stderr, "uso: cups_cliente porta|stato|classifica\n");
    return 2;
}
