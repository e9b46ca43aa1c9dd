/*
 * Gives a test a scratch folder as its current directory, small file helpers, and a child process
 * that holds the lock on .ligar-blocco. The relative names used here, the lock's among them,
 * resolve in the current directory, so the folder object must be made first and outlive the rest.
 * Two pipes tie the child to the test: one reports that the lock is taken, the other ends the
 * child when its last writer closes.
 */
#include "support/cartella.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace prova {

CartellaTemporanea::CartellaTemporanea()
{
    char modello[] = "/tmp/ligar-prova-XXXXXX";
    char* p = mkdtemp(modello);
    if (!p)
        std::abort();
    percorso_ = p;
    prima_ = std::filesystem::current_path().string();
    std::filesystem::current_path(percorso_);
}

CartellaTemporanea::~CartellaTemporanea()
{
    // With an error_code these calls report failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code ec;
    std::filesystem::current_path(prima_, ec);
    // A test may have taken write permission off the folder, and its entries could not be removed
    // without it.
    std::filesystem::permissions(percorso_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(percorso_, ec);
}

// A file that cannot be opened reads as an empty string, just like an empty file; esiste tells the
// two apart.
std::string leggi_file(const std::string& nome)
{
    std::ifstream in(nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void scrivi_file(const std::string& nome, const std::string& contenuto)
{
    std::ofstream out(nome, std::ios::binary);
    out << contenuto;
}

bool esiste(const std::string& nome) { return std::filesystem::exists(nome); }

std::string tre_file(const std::string& base)
{
    return leggi_file(base + ".rsl") + "|" + leggi_file(base + ".cal") + "|" + leggi_file(base + ".rec");
}

std::vector<std::string> nomi_cartella()
{
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename() != ".ligar-blocco")
            v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

AltraCopia::AltraCopia()
{
    int preso[2], lascia[2];
    if (pipe(preso) != 0 || pipe(lascia) != 0)
        std::abort();
    pid_ = fork();
    if (pid_ < 0)
        std::abort();
    if (pid_ == 0) {
        // Only the test's end of the pipe may keep it open: its close lets go.
        close(lascia[1]);
        close(preso[0]);
        int fd = open(".ligar-blocco", O_RDWR | O_CREAT, 0644);
        if (fd < 0 || flock(fd, LOCK_EX) != 0)
            _exit(1);
        char x = 1;
        (void)!write(preso[1], &x, 1);
        (void)!read(lascia[0], &x, 1);  // until the test lets go, or ends
        _exit(0);
    }
    // Without this close the read below would never see end of file if the child ended before
    // writing its byte.
    close(preso[1]);
    close(lascia[0]);
    lascia_ = lascia[1];
    // Held once the other copy says so; a copy that could not take it ends.
    char x;
    if (read(preso[0], &x, 1) != 1)
        std::abort();
    close(preso[0]);
}

void AltraCopia::lascia()
{
    if (pid_ < 0)
        return;
    close(lascia_);
    waitpid(pid_, nullptr, 0);
    // Makes a second call harmless, as when the destructor follows an explicit lascia().
    pid_ = -1;
}

}  // namespace prova
