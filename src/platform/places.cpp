/*
 * Derives the state folder from the system's own user_folder, and prints messages with only the
 * text converted, the path untouched.
 */
#include "platform/places.h"

#include <cstdio>

#include "platform/cp437.h"

namespace plat {

std::string state_folder() { return user_folder("XDG_STATE_HOME", ".local/state"); }

void say_on_stderr(const char* cp437_text, const char* path)
{
    std::fprintf(stderr, "%s%s\n", cp437_to_utf8(cp437_text).c_str(), path);
    std::fflush(stderr);
}

}  // namespace plat
