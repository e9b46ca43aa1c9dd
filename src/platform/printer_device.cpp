#include "platform/printer_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"

namespace plat {

namespace {

// Device nodes are never made: an unplugged printer must not become a plain
// file under /dev that swallows the reports.
bool may_create(const std::string& path) { return path.rfind("/dev/", 0) != 0; }

std::string folder_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string why(int err)
{
    switch (err) {
    case ENOENT: return "non esiste";
    case EACCES:
    case EPERM: return "accesso negato";
    case ENOSPC: return "carta esaurita o spazio finito";
    case ENXIO:
    case ENODEV: return "nessuno risponde";
    case EISDIR: return "\xC3\xA8 una cartella";
    case EIO: return "errore del dispositivo";
    case EBUSY: return "occupata";
    default: return std::strerror(err);
    }
}

int status_for(int err)
{
    switch (err) {
    case ENOSPC: return PRN_SELECTED | PRN_NOT_BUSY | PRN_OUT_OF_PAPER;
    case EBUSY: return PRN_SELECTED;
    case ENXIO:
    case ENODEV: return PRN_TIMEOUT;
    default: return PRN_NOT_BUSY | PRN_IO_ERROR;
    }
}

// A pipe that nobody reads is a printer switched off: it is opened without
// waiting, then written to as any other device.
int open_for_writing(const std::string& path, bool create)
{
    struct stat st;
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
    if (exists && S_ISREG(st.st_mode))
        flags |= O_APPEND;
    if (exists && S_ISFIFO(st.st_mode))
        flags |= O_NONBLOCK;
    if (!exists && create && may_create(path))
        flags |= O_CREAT | O_APPEND;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd >= 0 && (flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

DevicePrinter::DevicePrinter(std::string path) : path_(std::move(path)) {}

DevicePrinter::~DevicePrinter() { release_held(); }

void DevicePrinter::release_held()
{
    if (held_fd_ >= 0)
        ::close(held_fd_);
    held_fd_ = -1;
}

int DevicePrinter::status()
{
    error_.clear();
    release_held();
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT && may_create(path_) &&
        ::access(folder_of(path_).c_str(), W_OK) == 0)
        return PRN_READY;
    int fd = open_for_writing(path_, false);
    if (fd < 0) {
        int err = errno;
        error_ = utf8_to_cp437(path_ + ": " + why(err));
        return status_for(err);
    }
    struct stat opened;
    if (::fstat(fd, &opened) == 0 && S_ISFIFO(opened.st_mode))
        held_fd_ = fd;
    else
        ::close(fd);
    return PRN_READY;
}

void DevicePrinter::begin_job() { job_.clear(); }

void DevicePrinter::write(const char* bytes, std::size_t n) { job_.append(bytes, n); }

bool DevicePrinter::end_job()
{
    error_.clear();
    int fd = held_fd_ >= 0 ? held_fd_ : open_for_writing(path_, true);
    held_fd_ = -1;
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < job_.size()) {
        ssize_t n = ::write(fd, job_.data() + done, job_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    int err = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        error_ = utf8_to_cp437(path_ + ": " + why(err));
    job_.clear();
    return ok;
}

}  // namespace plat
