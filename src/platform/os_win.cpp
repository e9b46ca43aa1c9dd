/*
 * Converts names between UTF-8 and UTF-16 and turns Win32 error codes into errno values. Both
 * conversions hand on the result of the exact converters in utf16.h, and the way to UTF-16 refuses
 * a NUL first. errno_of works on its argument alone, so the caller must fetch the code before
 * another system call replaces it.
 */
#include "platform/os_win.h"

#include <windows.h>

#include "platform/os_file.h"
#include "platform/utf16.h"

#include <cerrno>

namespace plat::os {

bool to_wide(const std::string& utf8, std::wstring* out)
{
    // A NUL would end the name early at the call: another file than the one named.
    if (utf8.find('\0') != std::string::npos) {
        // Emptied so that no earlier name is left in out beside the false result.
        out->clear();
        return false;
    }
    return to_utf16_exact(utf8, out);
}

bool to_utf8(const std::wstring& wide, std::string* out) { return from_utf16_exact(wide, out); }

int errno_of(unsigned long e)
{
    // Several codes share one errno: a sharing violation and a denied access both come out as
    // EACCES. A code not listed becomes EIO, so no failure reads as 0.
    switch (e) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case 0x50Fu:  // ERROR_DISK_QUOTA_EXCEEDED, which mingw's headers lack
        return EDQUOT;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_LOCK_VIOLATION: return EWOULDBLOCK;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return EINVAL;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return ENOSYS;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    default: return EIO;
    }
}

}  // namespace plat::os
