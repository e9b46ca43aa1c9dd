// The printers of the real program: the default CUPS destination and the
// device or file named by LIGAR_STAMPANTE. A real CUPS server is exercised
// by the cups integration script; here the server is absent or mute.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/host_calls.h"
#include "platform/printer_cups.h"
#include "platform/printer_device.h"
#include "support/cartella.h"

namespace {

TEST(TestoCups, LineEndsNormalisedFormFeedsKeptAndCharactersConverted)
{
    struct Caso {
        std::string cp437, utf8;
    } casi[] = {
        {"a\n\rb\n\r", "a\nb\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        // The heading's double line end and a CR LF meeting an LF CR.
        {"T\n\r\n\r", "T\n\n"},
        {"x :\r\n\n\ry", "x :\n\ny"},
        {"a\rb\nc", "a\nb\nc"},
        {"fine\n\r\f", "fine\n\f"},
        {"3\xF8 Giornata \xC9\xCD\xD1\xBB \xBA\xB3 \x85\x8A\x82\x8D\x95\x97", "3° Giornata ╔═╤╗ ║│ àèéìòù"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(plat::job_text(c.cp437), c.utf8) << c.utf8;
}

// A loopback port that nobody listens on: bound, then let go.
int porta_libera()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t l = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    close(s);
    return ntohs(a.sin_port);
}

void server_cups(const std::string& indirizzo)
{
    setenv("CUPS_SERVER", indirizzo.c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
}

TEST(StampanteCups, NoServerIsNotReady)
{
    server_cups("127.0.0.1:" + std::to_string(porta_libera()));
    plat::CupsPrinter p;
    EXPECT_NE(p.status() & plat::PRN_TIMEOUT, 0);
    EXPECT_EQ(p.last_error(), "il server di stampa non risponde");
    p.begin_job();
    p.write("x\n\r", 3);
    EXPECT_FALSE(p.end_job());
    EXPECT_FALSE(p.last_error().empty());
    // The same answer asked aside.
    p.status_ask();
    int stato = 0;
    ASSERT_TRUE(p.status_answer(&stato, 20000));
    EXPECT_NE(stato & plat::PRN_TIMEOUT, 0);
    EXPECT_EQ(p.last_error(), "il server di stampa non risponde");
}

// A server that takes the connection and never answers: the library's own
// connection would wait for minutes; ours gives up after its time limit.
TEST(StampanteCups, ASilentServerIsNotReadyAfterTheDeadline)
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(s, 8), 0);
    socklen_t l = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    server_cups("127.0.0.1:" + std::to_string(ntohs(a.sin_port)));

    plat::CupsPrinter p;
    auto t0 = std::chrono::steady_clock::now();
    int stato = p.status();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    std::printf("mute server: not ready after %lld ms\n", static_cast<long long>(ms));
    EXPECT_NE(stato, plat::PRN_READY);
    EXPECT_NE(stato & plat::PRN_TIMEOUT, 0);
    EXPECT_EQ(p.last_error(), "il server di stampa non risponde");
    plat::CupsPrinter svelta(1000);
    svelta.begin_job();
    svelta.write("x\n\r", 3);
    EXPECT_FALSE(svelta.end_job());
    close(s);
}

// A server that takes each connection and answers whatever it is asked
// with `risposta`, one byte every `passo` ms, for at most `durata` ms. Whether
// the client left while the server was still talking is what it reports.
class ServerLento {
public:
    ServerLento(std::string risposta, int passo, int durata) : risposta_(std::move(risposta))
    {
        s_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(s_, 8);
        socklen_t l = sizeof a;
        getsockname(s_, reinterpret_cast<sockaddr*>(&a), &l);
        porta_ = ntohs(a.sin_port);
        filo_ = std::thread([this, passo, durata] {
            pollfd in{s_, POLLIN, 0};
            if (poll(&in, 1, durata) != 1)
                return;
            int c = accept(s_, nullptr, nullptr);
            auto fine = std::chrono::steady_clock::now() + std::chrono::milliseconds(durata);
            for (size_t i = 0; std::chrono::steady_clock::now() < fine; i++) {
                if (send(c, &risposta_[i % risposta_.size()], 1, MSG_NOSIGNAL) != 1) {
                    lasciato_ = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(passo));
            }
            close(c);
        });
    }
    ~ServerLento()
    {
        shutdown(s_, SHUT_RDWR);
        close(s_);
        if (filo_.joinable())
            filo_.join();
    }
    int porta() const { return porta_; }
    bool cliente_andato_via()
    {
        filo_.join();
        return lasciato_;
    }

private:
    std::string risposta_;
    int s_ = -1, porta_ = 0;
    bool lasciato_ = false;
    std::thread filo_;
};

// The server answers, but never finishes: a byte a second, or a header that
// never ends. Each wait is short, so only a deadline on the whole request
// gets the program back; it must leave long before the server would stop.
void server_che_non_finisce(const std::string& risposta, int passo)
{
    ServerLento lento(risposta, passo, 40000);
    server_cups("127.0.0.1:" + std::to_string(lento.porta()));
    plat::CupsPrinter p(1000);
    auto t0 = std::chrono::steady_clock::now();
    int stato = p.status();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    std::printf("server that never finishes: not ready after %lld ms\n", static_cast<long long>(ms));
    EXPECT_NE(stato, plat::PRN_READY);
    EXPECT_TRUE(lento.cliente_andato_via()) << "the request ran as long as the server talked";
}

TEST(StampanteCups, AServerAnsweringAByteASecondIsNotReady)
{
    server_che_non_finisce("HTTP/1.1 200 OK\r\nContent-Length: 99999\r\n\r\n", 1000);
}

TEST(StampanteCups, AServerWhoseHeaderNeverEndsIsNotReady)
{
    server_che_non_finisce("X-Ancora: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n", 1);
}

// Asked aside, a server that never finishes holds nobody: there is no
// answer yet, and the look given up leaves the server at once, long before
// its own deadline (30 s here) and the 20 s the server talks for.
TEST(StampanteCups, ALookAsideGivenUpLeavesTheServerAtOnce)
{
    ServerLento lento("HTTP/1.1 200 OK\r\nContent-Length: 99999\r\n\r\n", 100, 20000);
    server_cups("127.0.0.1:" + std::to_string(lento.porta()));
    plat::CupsPrinter p(10000);
    p.status_ask();
    int stato = 0;
    EXPECT_FALSE(p.status_answer(&stato, 500));
    auto t0 = std::chrono::steady_clock::now();
    p.status_drop();
    EXPECT_TRUE(lento.cliente_andato_via()) << "the look given up stayed as long as the server talked";
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    std::printf("look given up: the server saw the client leave %lld ms later\n", static_cast<long long>(ms));
}

class Dispositivo : public ::testing::Test {
protected:
    prova::CartellaTemporanea cartella;
    std::string in(const std::string& nome) { return cartella.percorso() + "/" + nome; }
};

// A file is read on the desktop, so it gets what a print queue gets: UTF-8
// with one LF a line end, form feeds kept, each job after the one before.
TEST_F(Dispositivo, AFileGetsTheTextOfAPrintQueueJobAfterJob)
{
    plat::DevicePrinter p(in("stampe.txt"));
    // Not there yet: it is made by the first job.
    EXPECT_EQ(p.status(), plat::PRN_READY);
    EXPECT_FALSE(prova::esiste("stampe.txt"));
    const std::string primo("\n\r3\xF8 Giornata\r\n\xBA\f", 17);
    p.begin_job();
    p.write(primo.data(), 5);
    p.write(primo.data() + 5, primo.size() - 5);
    EXPECT_TRUE(p.end_job());
    p.begin_job();
    const std::string secondo = "Forl\x8D\n\rCant\x97\r\n";
    p.write(secondo.data(), secondo.size());
    EXPECT_TRUE(p.end_job());
    EXPECT_EQ(prova::leggi_file("stampe.txt"),
              "\n3\xC2\xB0 Giornata\n\xE2\x95\x91\f"
              "Forl\xC3\xAC\nCant\xC3\xB9\n");
}

TEST_F(Dispositivo, AMissingFolderOrAFolderIsNotReady)
{
    plat::DevicePrinter manca(in("nessuna/stampe.prn"));
    EXPECT_NE(manca.status(), plat::PRN_READY);
    EXPECT_NE(manca.last_error().find("non esiste"), std::string::npos);
    manca.begin_job();
    EXPECT_FALSE(manca.end_job());

    plat::DevicePrinter cartella_(cartella.percorso());
    EXPECT_NE(cartella_.status(), plat::PRN_READY);
    cartella_.begin_job();
    EXPECT_FALSE(cartella_.end_job());
}

// A pipe nobody reads is a printer switched off; once read, it gets the bytes.
TEST_F(Dispositivo, APipeWithoutAReaderIsOffAndWithOneReceives)
{
    std::string tubo = in("tubo");
    ASSERT_EQ(mkfifo(tubo.c_str(), 0600), 0);
    plat::DevicePrinter p(tubo);
    EXPECT_EQ(p.status(), plat::PRN_TIMEOUT);
    EXPECT_FALSE(p.last_error().empty());

    std::string letto;
    std::thread lettore([&] {
        std::FILE* f = std::fopen(tubo.c_str(), "rb");
        int c;
        while ((c = std::fgetc(f)) != EOF)
            letto.push_back(static_cast<char>(c));
        std::fclose(f);
    });
    int stato;
    // The reader opens the pipe when its thread gets to it.
    for (int i = 0; i < 500 && (stato = p.status()) != plat::PRN_READY; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(stato, plat::PRN_READY);
    p.begin_job();
    p.write("Aurora\n\r\f", 9);
    EXPECT_TRUE(p.end_job());
    lettore.join();
    EXPECT_EQ(letto, "Aurora\n\r\f");
}

// A device that takes no more bytes (a terminal line nobody reads): the job
// is abandoned at its deadline and said, instead of waiting for ever.
TEST(DispositivoMuto, AJobIsGivenUpAtTheDeadline)
{
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    plat::DevicePrinter p(ptsname(master), 500);
    EXPECT_EQ(p.status(), plat::PRN_READY);
    p.begin_job();
    const std::string pagina(1 << 20, 'x');
    p.write(pagina.data(), pagina.size());
    EXPECT_FALSE(p.end_job());
    EXPECT_NE(p.last_error().find("non risponde"), std::string::npos) << p.last_error();
    close(master);
}

// Ready, yet the job does not go through: the program must hear of it.
TEST(DispositivoPieno, AJobNotDeliveredIsSaid)
{
    plat::DevicePrinter p("/dev/full");
    EXPECT_EQ(p.status(), plat::PRN_READY);
    p.begin_job();
    p.write("Aurora\n\r", 8);
    EXPECT_FALSE(p.end_job());
    EXPECT_EQ(p.last_error(), "/dev/full: carta esaurita o spazio finito");
}

TEST(StampanteDiSistema, LigarStampanteChoosesTheDevice)
{
    prova::CartellaTemporanea cartella;
    std::string nome = cartella.percorso() + "/uscita.prn";
    setenv("LIGAR_STAMPANTE", nome.c_str(), 1);
    auto p = plat::make_system_printer();
    auto* d = dynamic_cast<plat::DevicePrinter*>(p.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->path(), nome);

    unsetenv("LIGAR_STAMPANTE");
    EXPECT_NE(dynamic_cast<plat::CupsPrinter*>(plat::make_system_printer().get()), nullptr);
    setenv("LIGAR_STAMPANTE", "", 1);
    EXPECT_NE(dynamic_cast<plat::CupsPrinter*>(plat::make_system_printer().get()), nullptr);
}

}  // namespace
