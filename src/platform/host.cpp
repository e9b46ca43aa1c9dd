/*
 * Keeps the one host pointer that the platform's calls go through.
 */
#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {
Host* current = nullptr;
}

// Nothing here deletes h; it must stay alive while installed.
void install_host(Host* h) { current = h; }

Host& host()
{
    if (!current) {
        std::fputs("ligar: no host installed\n", stderr);
        std::abort();
    }
    return *current;
}

bool host_installed() { return current != nullptr; }

}  // namespace plat
