#include "platform/datafile.h"

#include "platform/fileset.h"
#include "platform/os_file.h"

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
    std::string path = os::program_path();
    size_t slash = os::last_separator(path);
    if (slash == std::string::npos)
        return {};
#ifdef _WIN32
    // On Windows the program's files sit beside it, in the folder it was
    // unpacked or installed into.
    return path.substr(0, slash);
#else
    return path.substr(0, slash) + "/../share/ligar";
#endif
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
