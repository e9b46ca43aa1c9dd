#include "support/cartella.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace prova {

void imposta_ambiente(const char* nome, const char* valore)
{
    setenv(nome, valore, 1);
    tzset();
}

void togli_ambiente(const char* nome)
{
    unsetenv(nome);
    tzset();
}

std::string cartella_nuova()
{
    char modello[] = "/tmp/ligar-prova-XXXXXX";
    char* p = mkdtemp(modello);
    if (!p)
        std::abort();
    return p;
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
    pid_ = -1;
}

}  // namespace prova
