// The user's places on a system of XDG folders and one tree of paths.
#include "platform/places.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

std::string user_folder(const char* variable, const char* below_home)
{
    // The XDG base directory rules: a relative path is to be ignored.
    const char* set = std::getenv(variable);
    if (set && set[0] == '/')
        return std::string(set) + "/ligar";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/" + below_home + "/ligar";
    return {};
}

// Tries the folder itself first and climbs only when a parent is missing. With only /a there,
// /a/b/c fails with ENOENT, the recursion makes /a/b, and the last mkdir makes c.
bool make_folders(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || !make_folders(path.substr(0, slash)))
        return false;
    // EEXIST counts here too: another process may have made the folder since the first try.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

namespace {
// The folder to go back to, open from enter_state_folder until leave_state_folder; -1 when there
// is none.
int folder_before = -1;
}

bool enter_state_folder(char* where, std::size_t size)
{
    std::string folder = state_folder();
    if (folder.empty() || !make_folders(folder))
        return false;
    // Opened before the chdir, which loses the old folder. A descriptor still leads back if that
    // folder is renamed meanwhile.
    folder_before = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_before < 0 || ::chdir(folder.c_str()) != 0) {
        if (folder_before >= 0)
            ::close(folder_before);
        folder_before = -1;
        return false;
    }
    std::snprintf(where, size, "%s", folder.c_str());
    return true;
}

void leave_state_folder()
{
    if (folder_before < 0)
        return;
    (void)::fchdir(folder_before);
    ::close(folder_before);
    folder_before = -1;
}

bool recovery_in_state_folder(char* where, std::size_t size)
{
    std::string folder = state_folder();
    DIR* d = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!d)
        return false;
    bool found = false;
    while (dirent* e = ::readdir(d)) {
        std::size_t l = std::strlen(e->d_name);
        // The 12 is the prefix's 8 letters and the suffix's 4, so "recupero.cal" just passes. The
        // prefix must be in small letters; the suffix may be in any case.
        found = found ||
                (std::strncmp(e->d_name, "recupero", 8) == 0 && l >= 12 && strcasecmp(e->d_name + l - 4, ".cal") == 0);
    }
    ::closedir(d);
    if (found)
        std::snprintf(where, size, "%s", folder.c_str());
    return found;
}

}  // namespace plat
