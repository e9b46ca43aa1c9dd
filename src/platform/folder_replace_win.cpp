// Windows cannot exchange two folders in one step: the old one is renamed
// aside, the new one into its place, and the old one to the new one's
// temporary name for folder_discard; a failure between puts the old back.
#include "platform/folder_replace.h"

#include "platform/os_file.h"
#include "platform/os_win.h"
#include "platform/replace.h"

#include <windows.h>

#include <cerrno>

namespace plat {

namespace {

std::string beside(const char* target, const std::string& what)
{
    std::string t = target;
    std::size_t slash = os::last_separator(t);
    std::string dir = slash == std::string::npos ? std::string() : t.substr(0, slash + 1);
    return dir + "." + t.substr(slash == std::string::npos ? 0 : slash + 1) + what;
}

bool move(const std::string& from, const std::string& to)
{
    std::wstring a, b;
    if (!os::to_wide(from, &a) || !os::to_wide(to, &b)) {
        errno = EINVAL;
        return false;
    }
    if (::MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    errno = os::errno_of(::GetLastError());
    return false;
}

}  // namespace

FileError folder_begin(const char* target, std::string* temp)
{
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string t = beside(target, "." + random_suffix());
        if (os::make_folder(t.c_str())) {
            *temp = t;
            return FileError::None;
        }
        if (errno != EEXIST)
            return file_error_of(errno);
    }
    return FileError::Io;
}

// The names went to the disk with each rename, written through.
FileError folder_sync(const char*) { return FileError::None; }

FileError folder_replace(const char* temp, const char* target)
{
    os::Info i;
    if (!os::lookup(target, false, &i)) {
        if (errno != ENOENT)
            return file_error_of(errno);
        return move(temp, target) ? FileError::None : file_error_of(errno);
    }
    std::string aside = beside(target, ".vecchio");
    if (!move(target, aside))
        return file_error_of(errno);
    if (!move(temp, target)) {
        int e = errno;
        move(aside, target);
        return file_error_of(e);
    }
    if (!move(aside, temp))
        folder_discard(aside);
    return FileError::None;
}

void folder_discard(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::remove_all(os::path_of(folder), ec);
}

}  // namespace plat
