#include "platform/printer_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/cp437.h"
#include "platform/printer_cups.h"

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
    case ETIMEDOUT: return "non risponde";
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
    case ENODEV:
    case ETIMEDOUT: return PRN_TIMEOUT;
    default: return PRN_NOT_BUSY | PRN_IO_ERROR;
    }
}

// Nothing here may wait without end: a pipe that nobody reads is a printer
// switched off, and a device (a serial line without its carrier, a printer
// that never takes the data) is opened without waiting and written to
// against a deadline.
int open_for_writing(const std::string& path, bool create)
{
    struct stat st;
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (exists && S_ISREG(st.st_mode))
        flags |= O_APPEND;
    if (!exists && create && may_create(path))
        flags |= O_CREAT | O_APPEND;
    return ::open(path.c_str(), flags, 0644);
}

// The whole job by the deadline, or ETIMEDOUT.
bool write_by(int fd, const std::string& bytes, std::chrono::steady_clock::time_point deadline)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            errno = ETIMEDOUT;
            return false;
        }
        pollfd out{fd, POLLOUT, 0};
        if (::poll(&out, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            return false;
    }
    return true;
}

}  // namespace

DevicePrinter::DevicePrinter(std::string path, int timeout_ms) : path_(std::move(path)), timeout_ms_(timeout_ms) {}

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
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms_);
    int fd = held_fd_ >= 0 ? held_fd_ : open_for_writing(path_, true);
    held_fd_ = -1;
    // A file collects reports to be read and printed on this desktop, so it
    // gets them as a print queue does; a device or a pipe is a printer of
    // the old kind, which takes the program's own bytes.
    struct stat st;
    bool file = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool ok = fd >= 0 && write_by(fd, file ? job_text(job_) : job_, deadline);
    int err = errno;
    // A line that took nothing would keep its bytes, and the close would
    // wait for them to drain.
    if (!ok && fd >= 0 && ::isatty(fd))
        ::tcflush(fd, TCOFLUSH);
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
