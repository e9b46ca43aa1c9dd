/*
 * Carries the file set's calls to POSIX, turning a negative descriptor into NO_FILE and leaving
 * the reason in errno. Openings that demand a certain kind of file check the open descriptor, not
 * the name, and close it on a mismatch. Where closing could overwrite errno, it is saved first or
 * set afterwards. Metadata from a descriptor and from a name goes through one conversion, so the
 * two can be compared by volume and index.
 */
#include "platform/os_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace plat::os {

namespace {

// Takes over the descriptor: a plain file's is handed back, another is closed. errno is set after
// the close, which might change it. A failed open passes through with its own errno, such as ELOOP
// for a link not followed.
File checked_regular(int fd)
{
    if (fd < 0)
        return NO_FILE;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return NO_FILE;
    }
    return fd;
}

Kind kind_of(mode_t m)
{
    if (S_ISREG(m))
        return Kind::Regular;
    if (S_ISLNK(m))
        return Kind::Link;
    if (S_ISDIR(m))
        return Kind::Folder;
    if (S_ISFIFO(m) || S_ISCHR(m))
        return Kind::Device;
    return Kind::Other;
}

void fill(const struct stat& st, Info* i)
{
    i->kind = kind_of(st.st_mode);
    i->size = static_cast<std::uint64_t>(st.st_size);
    i->volume = st.st_dev;
    i->index = st.st_ino;
    i->mode = st.st_mode & 07777;
    i->written_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

int fd_of(File f) { return static_cast<int>(f); }

}  // namespace

File open_read(const char* name, bool follow)
{
    // O_NONBLOCK keeps a FIFO under the name from holding up the open until a writer comes;
    // checked_regular() then turns it down.
    return checked_regular(::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow ? 0 : O_NOFOLLOW)));
}

File create_new(const char* name, unsigned mode)
{
    int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(mode));
    return fd < 0 ? NO_FILE : fd;
}

File open_lock(const char* name, bool create)
{
    int crea = create ? O_CREAT : 0;
    int fd = ::open(name, O_RDWR | crea | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    // A read-only descriptor still serves, since flock() does not ask for write access. O_CREAT is
    // left out, so the file must already exist here.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    return fd < 0 ? NO_FILE : fd;
}

File open_device(const char* name)
{
    int fd = ::open(name, O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return NO_FILE;
    struct stat st;
    // What was opened is checked again: the name may have changed since.
    if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        ::close(fd);
        errno = ENXIO;
        return NO_FILE;
    }
    return fd;
}

long read(File f, void* buf, std::size_t n) { return static_cast<long>(::read(fd_of(f), buf, n)); }

long write(File f, const void* data, std::size_t n) { return static_cast<long>(::write(fd_of(f), data, n)); }

bool sync(File f) { return ::fsync(fd_of(f)) == 0; }

bool close(File f) { return ::close(fd_of(f)) == 0; }

bool set_mode(File f, unsigned mode) { return ::fchmod(fd_of(f), static_cast<mode_t>(mode)) == 0; }

bool info_of(File f, Info* i)
{
    struct stat st;
    if (::fstat(fd_of(f), &st) != 0)
        return false;
    fill(st, i);
    return true;
}

bool try_lock(File f) { return ::flock(fd_of(f), LOCK_EX | LOCK_NB) == 0; }

bool flock_missing(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL; }

std::FILE* stream_of(File f, bool for_writing)
{
    int fd = fd_of(f);
    // open_read() needed O_NONBLOCK for the open alone; a stream for reading gets ordinary
    // blocking reads back.
    if (!for_writing)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* s = ::fdopen(fd, for_writing ? "wb" : "rb");
    if (!s) {
        int err = errno;
        ::close(fd);
        errno = err;
    }
    return s;
}

File duplicate(File f)
{
    // The copy shares the file position and any flock() lock, so closing just one of the two does
    // not release the lock.
    int fd = ::dup(fd_of(f));
    return fd < 0 ? NO_FILE : fd;
}

// The flush comes first: fsync() reaches only what the stream has already handed to the kernel.
bool sync_stream(std::FILE* f) { return std::fflush(f) == 0 && ::fsync(fileno(f)) == 0; }

bool lookup(const char* name, bool follow, Info* i)
{
    struct stat st;
    if ((follow ? ::stat(name, &st) : ::lstat(name, &st)) != 0)
        return false;
    fill(st, i);
    return true;
}

// AT_EACCESS asks with the effective user and group, which an open would use; the default is the
// real ones.
bool writable(const char* name) { return ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) == 0; }

bool remove(const char* name) { return ::unlink(name) == 0; }

bool rename_over(const char* from, const char* to) { return ::rename(from, to) == 0; }

bool link(const char* existing, const char* name) { return ::link(existing, name) == 0; }

unsigned new_file_mode()
{
#ifdef __EMSCRIPTEN__
    // The browser's C library answers umask() with every bit masked, which
    // would give each saved file no mode at all: the page's own file system
    // then refuses to read it back.
    return 0644;
#endif
    // umask() tells the mask only by replacing it, so the old one is put back at once. A mask of
    // 022 turns 0666 into 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool folder_names(const char* folder, std::vector<std::string>* names)
{
    DIR* d = ::opendir(folder);
    if (!d)
        return false;
    while (dirent* e = ::readdir(d))
        names->emplace_back(e->d_name);
    ::closedir(d);
    return true;
}

bool sync_folder(const char* folder)
{
    // A file system that cannot sync a folder keeps its names some other way.
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

bool make_folder(const char* path, unsigned mode) { return ::mkdir(path, static_cast<mode_t>(mode)) == 0; }

std::filesystem::path path_of(const std::string& utf8) { return std::filesystem::path(utf8); }

std::string utf8_of(const std::filesystem::path& p) { return p.string(); }

std::FILE* open_stream(const char* path, const char* mode)
{
    return std::fopen(path, (std::string(mode) + "b").c_str());
}

std::size_t last_separator(const std::string& path) { return path.rfind('/'); }

std::string program_path()
{
#ifdef __EMSCRIPTEN__
    // The module's own files are laid out in its memory as an installation.
    return "/usr/bin/ligar";
#endif
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n <= 0 ? std::string() : std::string(exe, static_cast<std::size_t>(n));
}

void command_start(int*, char***) {}

std::string this_machine()
{
    char h[256] = "";
    // The last byte stays zero from the initialiser, so a name that fills the rest is still
    // terminated.
    if (::gethostname(h, sizeof h - 1) != 0)
        h[0] = '\0';
    return h;
}

long this_process() { return static_cast<long>(::getpid()); }

// Signal 0 delivers nothing and only tests the id. EPERM means the process exists but belongs to
// another user, so ESRCH alone counts as gone.
bool process_gone(long id) { return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH; }

void sleep_ms(unsigned ms)
{
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep() writes the time left back into t, so a signal does not start the wait afresh.
    // 1500 ms begins as 1 s and 500000000 ns.
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

#ifdef __EMSCRIPTEN__
// The browser's C library declares getrandom() but has none: its
// getentropy() draws from the page's crypto.getRandomValues(), 256 bytes a call.
bool random_bytes(void* out, std::size_t n)
{
    auto* p = static_cast<unsigned char*>(out);
    // 300 bytes take two calls, one for 256 and one for 44.
    for (std::size_t done = 0; done < n; done += 256)
        if (getentropy(p + done, n - done < 256 ? n - done : 256) != 0)
            return false;
    return true;
}
#else
// GRND_NONBLOCK fails at once instead of waiting while the kernel's generator is not yet seeded; a
// short count gives false too.
bool random_bytes(void* out, std::size_t n) { return getrandom(out, n, GRND_NONBLOCK) == static_cast<ssize_t>(n); }
#endif

}  // namespace plat::os
