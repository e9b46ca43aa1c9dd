/*
 * Replaces a folder through a hidden sibling: folder_begin makes it, the caller fills it,
 * folder_replace swaps it in and syncs the parent, and folder_discard removes what is then left at
 * the temporary path. Failures come back as a FileError made from errno, except in folder_discard,
 * which reports nothing.
 */
#include "platform/folder_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace plat {

namespace {

// Staying in the target's own parent keeps the later renames within one folder: "a/b" gives
// "a/.b.vecchio", a bare "b" gives ".b.vecchio".
std::string beside(const char* target, const char* what)
{
    fs::path t(target);
    fs::path dir = t.parent_path();
    std::string name = "." + t.filename().string() + what;
    return (dir.empty() ? fs::path(name) : dir / name).string();
}

// Two names swapped in one step, where the system can.
bool exchange(const char* a, const char* b)
{
#ifdef RENAME_EXCHANGE
    return renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE) == 0;
#else
    (void)a;
    (void)b;
    errno = ENOSYS;
    return false;
#endif
}

}  // namespace

FileError folder_begin(const char* target, std::string* temp)
{
    std::string pattern = beside(target, ".XXXXXX");
    if (!mkdtemp(pattern.data()))
        return file_error_of(errno);
    // mkdtemp makes it private; a published folder is read by others too.
    mode_t mask = umask(0);
    // The mask can be read only by setting it, so it goes straight back; 022 gives mode 0755.
    umask(mask);
    if (chmod(pattern.c_str(), 0777 & ~mask) != 0) {
        int e = errno;
        rmdir(pattern.c_str());
        return file_error_of(e);
    }
    *temp = pattern;
    return FileError::None;
}

FileError folder_sync(const char* folder)
{
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return file_error_of(errno);
    int r = fsync(fd);
    int e = errno;
    close(fd);
    // EINVAL means that this file system cannot sync a folder, which does not count as a failure.
    return r == 0 || e == EINVAL ? FileError::None : file_error_of(e);
}

FileError folder_replace(const char* temp, const char* target)
{
    struct stat s;
    if (lstat(target, &s) != 0) {
        if (errno != ENOENT)
            return file_error_of(errno);
        if (rename(temp, target) != 0)
            return file_error_of(errno);
    } else if (!exchange(temp, target)) {
        // Only these errors lead to the two-rename way; any other leaves both folders where they
        // were.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return file_error_of(errno);
        std::string aside = beside(target, ".vecchio");
        if (rename(target, aside.c_str()) != 0)
            return file_error_of(errno);
        if (rename(temp, target) != 0) {
            // The rename back may change errno, so the first error is kept.
            int e = errno;
            rename(aside.c_str(), target);
            return file_error_of(e);
        }
        if (rename(aside.c_str(), temp) != 0)
            folder_discard(aside);
    }
    fs::path parent = fs::path(target).parent_path();
    return folder_sync(parent.empty() ? "." : parent.c_str());
}

void folder_discard(const std::string& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace plat
