#include "platform/replace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace plat {

namespace {

constexpr int SUFFIX_LEN = 6;
const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Unpredictable, so that nobody can plant a link or a file under the name
// before it is made (it is made exclusively all the same).
std::string random_suffix()
{
    unsigned char b[SUFFIX_LEN];
    if (getrandom(b, sizeof b, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof b)) {
        static uint64_t mix = 0;
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        mix = mix * 6364136223846793005ull + static_cast<uint64_t>(t.tv_nsec) + static_cast<uint64_t>(getpid());
        for (unsigned char& c : b) {
            mix = mix * 6364136223846793005ull + 1442695040888963407ull;
            c = static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string s;
    for (unsigned char c : b)
        s += ALPHABET[c % (sizeof ALPHABET - 1)];
    return s;
}

std::string folder_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

FileError failed(int err)
{
    errno = err;
    return file_error_of(err);
}

}  // namespace

bool is_temporary_name(const char* candidate, const std::string& name)
{
    std::size_t l = name.size();
    if (std::strlen(candidate) != l + 2 + SUFFIX_LEN || candidate[0] != '.' ||
        std::strncmp(candidate + 1, name.c_str(), l) != 0 || candidate[l + 1] != '.')
        return false;
    for (const char* p = candidate + l + 2; *p; p++)
        if (!std::strchr(ALPHABET, *p))
            return false;
    return true;
}

bool write_all(int fd, const void* data, std::size_t n)
{
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0) {
            if (k == 0)
                errno = EIO;
            return false;
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

FileError replacement_begin(const char* target, Replacement* r)
{
    r->target = target;
    r->fd = -1;
    std::string t = target;
    std::size_t slash = t.rfind('/');
    std::string prefix = slash == std::string::npos ? std::string() : t.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? t : t.substr(slash + 1);
    for (int attempt = 0; attempt < 100; attempt++) {
        r->temp = prefix + "." + base + "." + random_suffix();
        r->fd = ::open(r->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (r->fd >= 0)
            break;
        if (errno != EEXIST)
            return failed(errno);
    }
    if (r->fd < 0)
        return failed(EIO);
    struct stat st;
    if (::fstat(r->fd, &st) != 0) {
        int err = errno;
        replacement_discard(r);
        return failed(err);
    }
    r->dev = st.st_dev;
    r->ino = st.st_ino;
    return FileError::None;
}

FileError replacement_seal(Replacement* r, mode_t mode)
{
    // The mode is the old file's; a file system without modes keeps its own.
    if (mode != 0600)
        (void)::fchmod(r->fd, mode);
    bool ok = ::fsync(r->fd) == 0;
    int err = errno;
    if (::close(r->fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    r->fd = -1;
    return ok ? FileError::None : failed(err);
}

FileError replacement_check(const Replacement* r)
{
    // In a folder that others may write, the temporary could have been put
    // aside and something else (a link to anywhere) put under its name.
    struct stat st;
    if (::lstat(r->temp.c_str(), &st) != 0)
        return failed(errno);
    if (!S_ISREG(st.st_mode) || st.st_dev != r->dev || st.st_ino != r->ino)
        return failed(ESTALE);
    return FileError::None;
}

FileError replacement_rename(Replacement* r)
{
    FileError e = replacement_check(r);
    if (e != FileError::None)
        return e;
    if (::rename(r->temp.c_str(), r->target.c_str()) != 0)
        return failed(errno);
    return FileError::None;
}

std::FILE* replacement_stream(Replacement* r)
{
    int fd = ::dup(r->fd);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!f && fd >= 0) {
        int err = errno;
        ::close(fd);
        errno = err;
    }
    return f;
}

void replacement_discard(Replacement* r)
{
    int err = errno;
    if (r->fd >= 0)
        ::close(r->fd);
    r->fd = -1;
    if (!r->temp.empty())
        ::unlink(r->temp.c_str());
    errno = err;
}

FileError replacement_write(const char* target, const void* data, std::size_t size, mode_t mode, Replacement& r)
{
    FileError e = replacement_begin(target, &r);
    if (e != FileError::None)
        return e;
    if (!write_all(r.fd, data, size)) {
        int err = errno;
        replacement_discard(&r);
        return failed(err);
    }
    e = replacement_seal(&r, mode);
    if (e != FileError::None)
        replacement_discard(&r);
    return e;
}

FileError replace_file(const char* target, const void* data, std::size_t size, mode_t mode)
{
    Replacement r;
    FileError e = replacement_write(target, data, size, mode, r);
    if (e != FileError::None)
        return e;
    e = replacement_rename(&r);
    if (e != FileError::None) {
        replacement_discard(&r);
        return e;
    }
    return sync_folder_of(r.target);
}

TargetKind target_kind(const char* path)
{
    struct stat st;
    if (::stat(path, &st) != 0 || S_ISREG(st.st_mode))
        return TargetKind::Replaceable;
    if (S_ISDIR(st.st_mode))
        return TargetKind::Folder;
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
        return TargetKind::WriteInto;
    return TargetKind::Unusable;
}

std::FILE* open_in_place(const char* path)
{
    int fd = ::open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // What was opened is checked again: the name may have changed since.
    if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        ::close(fd);
        errno = ENXIO;
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        int err = errno;
        ::close(fd);
        errno = err;
    }
    return f;
}

FileError sync_folder_of(const std::string& path)
{
    // A file system that cannot sync a folder keeps its names some other way.
    int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    ::close(fd);
    return ok ? FileError::None : failed(err);
}

}  // namespace plat
