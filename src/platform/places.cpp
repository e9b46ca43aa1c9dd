#include "platform/places.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace plat {

std::string state_folder()
{
    // The XDG base directory rules: a relative path is to be ignored.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/ligar";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/ligar";
    return {};
}

bool make_folders(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || !make_folders(path.substr(0, slash)))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace plat
