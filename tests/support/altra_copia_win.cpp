// Another copy of the program at work in the current folder, for the tests
// on Windows: holds the folder's lock as a save does, says so with one line,
// and lets go when its standard input closes.
#include <cstdio>

#include "platform/os_file.h"

int main()
{
    namespace os = plat::os;
    os::File f = os::open_lock(".ligar-blocco", true);
    if (f == os::NO_FILE || !os::try_lock(f))
        return 1;
    std::fputs("preso\n", stdout);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    os::close(f);
    return 0;
}
