/*
 * Runs a program in a child process with its three standard streams on pipes. One poll loop feeds
 * the input and gathers both outputs until each of them reaches end of file; only then is the
 * child waited for and its status read. SIGPIPE is ignored for the whole test process during the
 * loop, and the earlier handler is put back afterwards.
 */
#include "support/comando_esterno.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace prova {

EsitoComando esegui_comando(const std::string& programma, const std::vector<std::string>& argomenti,
                            const std::string& ingresso, long limite_file)
{
    int dentro[2], fuori[2], err[2];
    if (pipe(dentro) != 0 || pipe(fuori) != 0 || pipe(err) != 0)
        std::abort();
    pid_t pid = fork();
    if (pid < 0)
        std::abort();
    if (pid == 0) {
        dup2(dentro[0], 0);
        dup2(fuori[1], 1);
        dup2(err[1], 2);
        // The copies on 0, 1 and 2 remain. A write end of its own input left open here would keep
        // the child from ever reading end of file.
        for (int fd : {dentro[0], dentro[1], fuori[0], fuori[1], err[0], err[1]})
            close(fd);
        if (limite_file >= 0) {
            // An ignored signal stays ignored across execv, so a write past the limit fails with
            // an error instead of killing the command.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit l{static_cast<rlim_t>(limite_file), static_cast<rlim_t>(limite_file)};
            setrlimit(RLIMIT_FSIZE, &l);
        }
        std::vector<char*> argv{const_cast<char*>(programma.c_str())};
        for (const std::string& a : argomenti)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(programma.c_str(), argv.data());
        // Reached only when execv fails; 127 is the shell's status for a command not found.
        _exit(127);
    }
    close(dentro[0]);
    close(fuori[1]);
    close(err[1]);
    // A command that stops reading early closes its end: that is no failure here.
    auto prima = std::signal(SIGPIPE, SIG_IGN);
    EsitoComando e{-1, "", ""};
    size_t scritto = 0;
    if (ingresso.empty()) {
        close(dentro[1]);
        // poll skips negative descriptors, so -1 marks a finished stream here and in the loop.
        dentro[1] = -1;
    }
    pollfd p[3] = {{fuori[0], POLLIN, 0}, {err[0], POLLIN, 0}, {dentro[1], POLLOUT, 0}};
    // Input is not part of the condition: a command may close both outputs without reading all it
    // was given.
    while (p[0].fd >= 0 || p[1].fd >= 0) {
        if (poll(p, 3, -1) < 0)
            continue;
        for (int k = 0; k < 2; k++) {
            // POLLHUP can come without POLLIN; the read then returns 0 and closes the stream.
            if (p[k].fd < 0 || !(p[k].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            ssize_t l = read(p[k].fd, buf, sizeof buf);
            if (l <= 0) {
                close(p[k].fd);
                p[k].fd = -1;
            } else {
                (k == 0 ? e.uscita : e.errori).append(buf, static_cast<size_t>(l));
            }
        }
        if (p[2].fd >= 0 && (p[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t l = write(p[2].fd, ingresso.data() + scritto, ingresso.size() - scritto);
            if (l > 0)
                scritto += static_cast<size_t>(l);
            if (l <= 0 || scritto == ingresso.size()) {
                close(p[2].fd);
                p[2].fd = -1;
            }
        }
    }
    if (p[2].fd >= 0)
        close(p[2].fd);
    std::signal(SIGPIPE, prima);
    int stato = 0;
    waitpid(pid, &stato, 0);
    e.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    return e;
}

}  // namespace prova
