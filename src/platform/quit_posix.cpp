// The signals of a logout or a shutdown, on a system that sends them.
#include <csignal>

#include "platform/host_calls.h"
#include "platform/wake.h"

namespace plat {

namespace {

// A host asleep until input must wake to see the flag: its wake only writes
// to a pipe, which a handler may do.
void on_signal(int s)
{
    request_signal_quit(s);
    wake_host();
}

}  // namespace

void install_quit_signals()
{
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

}  // namespace plat
