/*
 * Opens a program file by name, first as given and then under a data folder worked out from the
 * executable's own path, unless an override replaces that folder.
 */
#include "platform/datafile.h"

#include <unistd.h>

#include <climits>

#include "platform/fileset.h"

namespace plat {

namespace {
bool overridden = false;
std::string override_dir;
}  // namespace

void set_installed_data_dir(const std::string& dir)
{
    overridden = true;
    override_dir = dir;
}

void reset_installed_data_dir() { overridden = false; }

std::string installed_data_dir()
{
    if (overridden)
        return override_dir;
    char exe[PATH_MAX];
    // readlink adds no terminator, so the string below is built from the returned count.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return {};
    std::string path(exe, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // An executable /usr/bin/x gives /usr/bin/../share/ligar.
    return path.substr(0, slash) + "/../share/ligar";
}

}  // namespace plat

std::FILE* open_program_file(const char* name)
{
    if (std::FILE* f = plat::open_regular_file(name))
        return f;
    std::string dir = plat::installed_data_dir();
    if (dir.empty())
        return nullptr;
    return plat::open_regular_file((dir + "/" + name).c_str());
}
