#include "platform/datafile.h"

#include <climits>

#include "platform/fileset.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/utf16.h"
#else
#include <unistd.h>
#endif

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
#ifdef _WIN32
    // On Windows the program's files sit beside it, in the folder it was
    // unpacked or installed into.
    std::wstring exe(32768, L'\0');
    DWORD n = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0 || n >= exe.size())
        return {};
    exe.resize(n);
    std::string path = plat::from_utf16(exe);
    size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash);
#else
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return {};
    std::string path(exe, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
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
