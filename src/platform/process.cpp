#include "platform/process.h"

#include <cstdlib>

#include "platform/host.h"

void program_exit(int code)
{
    plat::host().exit_program(code);
    std::abort();  // a host that returned from here is broken
}
