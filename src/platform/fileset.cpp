#include "platform/fileset.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace plat {

namespace {

constexpr const char* LOCK_NAME = ".ligar-blocco";
constexpr const char* JOURNAL_MAGIC = "LIGAR GIORNALE 1";
// A save that also removes files once its own are in place; a build that
// knows only the first kind takes this one for no journal of its own.
constexpr const char* JOURNAL_MAGIC_REMOVING = "LIGAR GIORNALE 2";
constexpr const char* REMOVE_TAG = "RIMUOVI";
constexpr int SUFFIX_LEN = 6;
constexpr std::size_t JOURNAL_MAX = 8192;
constexpr unsigned LOCK_STEP_MS = 20;

unsigned lock_wait_ms = 10000;
int lock_fd = -1;

const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

uint32_t crc32(const void* data, std::size_t n)
{
    static uint32_t table[256];
    if (!table[1]) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    }
    uint32_t c = 0xFFFFFFFFu;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; i++)
        c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// A name the journal can hold on one line, in the current folder.
bool name_ok(const char* name) { return name && *name && !std::strpbrk(name, "/\t\n\r"); }

std::string journal_name(const char* set) { return std::string(".") + set + ".giornale"; }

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

// "." + the name + "." + the suffix: the temporary of a file of that name.
bool is_temporary_of(const char* candidate, const std::string& name)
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

// The folder's names on the disk, after renames in it. A file system that
// cannot sync a folder keeps its names some other way.
bool sync_folder()
{
    int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

int open_for_reading(const char* name)
{
    int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

FileError read_up_to(int fd, void* buf, std::size_t cap, std::size_t* size)
{
    auto* p = static_cast<char*>(buf);
    std::size_t n = 0;
    while (n < cap) {
        ssize_t k = ::read(fd, p + n, cap - n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0)
            return file_error_of(errno);
        if (k == 0)
            break;
        n += static_cast<std::size_t>(k);
    }
    *size = n;
    return FileError::None;
}

// Whether a plain file holds exactly these bytes (by length and checksum).
bool file_holds(const std::string& name, std::size_t size, uint32_t crc)
{
    int fd = open_for_reading(name.c_str());
    if (fd < 0)
        return false;
    std::vector<char> buf(size + 1);
    std::size_t n = 0;
    FileError e = read_up_to(fd, buf.data(), buf.size(), &n);
    ::close(fd);
    return e == FileError::None && n == size && crc32(buf.data(), n) == crc;
}

// A new file beside `name`, written whole and on the disk; its name in temp.
FileError write_new_file(const char* name, const void* data, std::size_t size, mode_t mode, std::string& temp)
{
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
        temp = std::string(".") + name + "." + random_suffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0 && errno != EEXIST)
            return file_error_of(errno);
    }
    if (fd < 0)
        return FileError::Io;
    bool ok = write_all(fd, data, size);
    // The mode is the old file's; a file system without modes keeps its own.
    if (ok && mode != 0600)
        (void)::fchmod(fd, mode);
    ok = ok && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return file_error_of(err);
    }
    return FileError::None;
}

struct Entry {
    std::string temp, final_name;
    std::size_t size = 0;
    uint32_t crc = 0;
};

std::string hex(uint32_t v)
{
    char b[9];
    std::snprintf(b, sizeof b, "%08x", v);
    return b;
}

std::string journal_text(const std::vector<Entry>& v, const std::vector<std::string>& removals)
{
    std::string t =
        std::string(removals.empty() ? JOURNAL_MAGIC : JOURNAL_MAGIC_REMOVING) + "\n" + std::to_string(v.size()) + "\n";
    for (const Entry& e : v)
        t += std::to_string(e.size) + "\t" + hex(e.crc) + "\t" + e.temp + "\t" + e.final_name + "\n";
    for (const std::string& r : removals)
        t += std::string(REMOVE_TAG) + "\t" + r + "\n";
    return t + "FINE\t" + hex(crc32(t.data(), t.size())) + "\n";
}

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> f;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return f;
        start = tab + 1;
    }
}

// A journal is taken only whole: its last line carries the checksum of all
// the lines before it.
bool parse_journal(const std::string& text, std::vector<Entry>& out, std::vector<std::string>& removals)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    if (start != text.size() || lines.size() < 3)
        return false;
    bool removing = lines[0] == JOURNAL_MAGIC_REMOVING;
    if (!removing && lines[0] != JOURNAL_MAGIC)
        return false;
    std::vector<std::string> fine = fields(lines.back());
    std::size_t body = text.size() - lines.back().size() - 1;
    if (fine.size() != 2 || fine[0] != "FINE" || fine[1] != hex(crc32(text.data(), body)))
        return false;
    std::size_t entries = lines.size() - 3;
    while (removing && entries > 0) {
        std::vector<std::string> f = fields(lines[entries + 1]);
        if (f.size() != 2 || f[0] != REMOVE_TAG)
            break;
        removals.insert(removals.begin(), f[1]);
        entries--;
    }
    if (lines[1] != std::to_string(entries) || removing == removals.empty())
        return false;
    for (std::size_t i = 2; i < entries + 2; i++) {
        std::vector<std::string> f = fields(lines[i]);
        if (f.size() != 4)
            return false;
        Entry e;
        char* end = nullptr;
        e.size = std::strtoul(f[0].c_str(), &end, 10);
        if (*end)
            return false;
        e.crc = static_cast<uint32_t>(std::strtoul(f[1].c_str(), &end, 16));
        if (*end)
            return false;
        e.temp = f[2];
        e.final_name = f[3];
        out.push_back(e);
    }
    return true;
}

bool known_name(const std::string& name, const char* const* names, int n)
{
    for (int i = 0; i < n; i++)
        if (strcasecmp(name.c_str(), names[i]) == 0)
            return name_ok(name.c_str());
    return false;
}

// Only the files of this set, and only through temporaries of ours.
bool entries_belong(const std::vector<Entry>& v, const std::vector<std::string>& removals, const char* const* names,
                    int n)
{
    for (const Entry& e : v)
        if (!known_name(e.final_name, names, n) || !is_temporary_of(e.temp.c_str(), e.final_name))
            return false;
    for (const std::string& r : removals)
        if (!known_name(r, names, n))
            return false;
    return true;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Once the new files are in place, the files they take over from go (an
// older spelling of their names). Never one that is, by another name, a file
// just written. False when one stays: the journal then stays too, for the
// next save or load to try again.
bool remove_replaced(const std::vector<Entry>& v, const std::vector<std::string>& removals)
{
    bool all = true;
    for (const std::string& r : removals) {
        struct stat old;
        if (::lstat(r.c_str(), &old) != 0)
            continue;
        bool written = false;
        for (const Entry& e : v) {
            struct stat st;
            written = written || (::lstat(e.final_name.c_str(), &st) == 0 && same_file(st, old));
        }
        if (!written && ::unlink(r.c_str()) != 0 && errno != ENOENT)
            all = false;
    }
    return all;
}

// Finishes the save a journal describes. Every file must be either at its
// place already or waiting whole beside it; otherwise the set cannot be made
// whole and nothing is renamed (the renames never began, or the files were
// touched since), and the journal goes.
FileError roll_forward(const char* set, const char* const* names, int n)
{
    std::string jname = journal_name(set);
    int fd = open_for_reading(jname.c_str());
    if (fd < 0) {
        if (errno == ENOENT)
            return FileError::None;
        return file_error_of(errno);
    }
    std::string text(JOURNAL_MAX + 1, '\0');
    std::size_t size = 0;
    FileError e = read_up_to(fd, text.data(), text.size(), &size);
    ::close(fd);
    if (e != FileError::None)
        return e;
    text.resize(size);
    std::vector<Entry> v;
    std::vector<std::string> removals;
    if (!parse_journal(text, v, removals) || !entries_belong(v, removals, names, n)) {
        ::unlink(jname.c_str());
        return FileError::None;
    }
    std::vector<bool> waiting(v.size());
    for (std::size_t i = 0; i < v.size(); i++) {
        waiting[i] = file_holds(v[i].temp, v[i].size, v[i].crc);
        if (!waiting[i] && !file_holds(v[i].final_name, v[i].size, v[i].crc)) {
            ::unlink(jname.c_str());
            return FileError::None;
        }
    }
    for (std::size_t i = 0; i < v.size(); i++)
        if (waiting[i] && ::rename(v[i].temp.c_str(), v[i].final_name.c_str()) != 0)
            return file_error_of(errno);
    if (!sync_folder())
        return file_error_of(errno);
    if (remove_replaced(v, removals) && sync_folder())
        ::unlink(jname.c_str());
    return FileError::None;
}

// Temporaries of this set left by a save that stopped before its journal.
// Only the lock's holder writes temporaries, so none of them is in use.
void remove_orphans(const char* set, const char* const* names, int n)
{
    DIR* d = ::opendir(".");
    if (!d)
        return;
    std::string jname = journal_name(set);
    while (dirent* e = ::readdir(d)) {
        bool orphan = is_temporary_of(e->d_name, jname);
        for (int i = 0; i < n && !orphan; i++)
            orphan = is_temporary_of(e->d_name, names[i]);
        if (orphan)
            ::unlink(e->d_name);
    }
    ::closedir(d);
}

void sleep_ms(unsigned ms)
{
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// The folder's lock. A save makes it, the first time, and needs it; a load
// never writes anything, so it goes on without a lock where no save ever made
// one, or where the folder cannot hold one (read-only). Where the lock is not
// a plain file of ours, or the file system has no locks, both go on without.
FileError take_lock(bool saving)
{
    int crea = saving ? O_CREAT : 0;
    int fd = ::open(LOCK_NAME, O_RDWR | crea | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(LOCK_NAME, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return saving ? file_error_of(errno) : FileError::None;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileError::None;
    }
    for (unsigned waited = 0;; waited += LOCK_STEP_MS) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock_fd = fd;
            return FileError::None;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return FileError::None;
        }
        if (waited >= lock_wait_ms) {
            ::close(fd);
            return FileError::Busy;
        }
        sleep_ms(LOCK_STEP_MS);
    }
}

void release_lock()
{
    if (lock_fd >= 0)
        ::close(lock_fd);
    lock_fd = -1;
}

FileError save_locked(const char* set, const FileOut* files, int n, SaveMode mode, const char* const* remove,
                      int n_remove)
{
    std::vector<const char*> names(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        names[static_cast<std::size_t>(i)] = files[i].name;
    std::vector<const char*> journalled(names);
    std::vector<std::string> removals;
    for (int i = 0; i < n_remove; i++) {
        journalled.push_back(remove[i]);
        removals.emplace_back(remove[i]);
    }
    FileError e = roll_forward(set, journalled.data(), static_cast<int>(journalled.size()));
    if (e != FileError::None)
        return e;
    remove_orphans(set, names.data(), n);

    mode_t mask = ::umask(0);
    ::umask(mask);
    std::vector<mode_t> modes(static_cast<std::size_t>(n), 0666 & ~mask);
    for (int i = 0; i < n; i++) {
        struct stat st;
        if (::lstat(files[i].name, &st) != 0) {
            if (errno == ENOENT)
                continue;
            return file_error_of(errno);
        }
        if (mode == SaveMode::New)
            return FileError::Exists;
        // A link under the name is replaced itself, never followed.
        if (S_ISLNK(st.st_mode))
            continue;
        if (!S_ISREG(st.st_mode))
            return FileError::NotAFile;
        if (::faccessat(AT_FDCWD, files[i].name, W_OK, AT_EACCESS) != 0)
            return file_error_of(errno);
        modes[static_cast<std::size_t>(i)] = st.st_mode & 0777;
    }

    std::vector<Entry> entries;
    auto discard = [&entries] {
        for (const Entry& en : entries)
            ::unlink(en.temp.c_str());
    };
    for (int i = 0; i < n; i++) {
        Entry en;
        en.final_name = files[i].name;
        en.size = files[i].size;
        en.crc = crc32(files[i].data, files[i].size);
        e = write_new_file(files[i].name, files[i].data, files[i].size, modes[static_cast<std::size_t>(i)], en.temp);
        if (e != FileError::None) {
            discard();
            return e;
        }
        entries.push_back(en);
    }

    // One file is replaced by its rename alone; a set needs the journal, on
    // the disk before the first rename, to be replaced whole, and so does a
    // save that removes files after its renames.
    std::string jname = journal_name(set);
    bool journal = n > 1 || !removals.empty();
    if (journal) {
        std::string text = journal_text(entries, removals);
        std::string jtemp;
        e = write_new_file(jname.c_str(), text.data(), text.size(), 0600, jtemp);
        if (e != FileError::None) {
            discard();
            return e;
        }
        if (::rename(jtemp.c_str(), jname.c_str()) != 0) {
            int err = errno;
            ::unlink(jtemp.c_str());
            discard();
            return file_error_of(err);
        }
        if (!sync_folder()) {
            int err = errno;
            ::unlink(jname.c_str());
            discard();
            return file_error_of(err);
        }
    }
    for (std::size_t i = 0; i < entries.size(); i++) {
        if (::rename(entries[i].temp.c_str(), entries[i].final_name.c_str()) != 0) {
            int err = errno;
            // Before the first rename the old set is still whole: keep it.
            // After it, the journal finishes the new one at the next load.
            if (i == 0) {
                if (journal)
                    ::unlink(jname.c_str());
                discard();
            }
            return file_error_of(err);
        }
    }
    if (!sync_folder())
        return file_error_of(errno);
    if (journal && remove_replaced(entries, removals) && sync_folder())
        ::unlink(jname.c_str());
    return FileError::None;
}

}  // namespace

FileError file_error_of(int err)
{
    switch (err) {
    case 0: return FileError::None;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::NoSpace;
    case EACCES:
    case EPERM: return FileError::NoPermission;
    case EROFS: return FileError::ReadOnly;
    case EISDIR:
    case ENOTDIR:
    case ELOOP:
    case ENXIO:
    case ENODEV: return FileError::NotAFile;
    case ENOENT: return FileError::Missing;
    case ENAMETOOLONG:
    case EINVAL: return FileError::BadName;
    default: return FileError::Io;
    }
}

FileError save_file_set(const char* set, const FileOut* files, int n, SaveMode mode, const char* const* remove,
                        int n_remove)
{
    if (!name_ok(set) || n < 1 || n_remove < 0)
        return FileError::BadName;
    for (int i = 0; i < n; i++)
        if (!name_ok(files[i].name))
            return FileError::BadName;
    for (int i = 0; i < n_remove; i++)
        if (!name_ok(remove[i]))
            return FileError::BadName;
    FileError e = take_lock(true);
    if (e != FileError::None)
        return e;
    e = save_locked(set, files, n, mode, remove, n_remove);
    release_lock();
    return e;
}

FileError begin_set_read(const char* set, const char* const* names, int n)
{
    if (!name_ok(set))
        return FileError::BadName;
    FileError e = take_lock(false);
    if (e != FileError::None)
        return e;
    e = roll_forward(set, names, n);
    if (e == FileError::None && lock_fd >= 0)
        remove_orphans(set, names, n);
    if (e != FileError::None)
        release_lock();
    return e;
}

void end_set_read() { release_lock(); }

FileError read_whole_file(const char* name, void* buf, std::size_t cap, std::size_t* size)
{
    *size = 0;
    int fd = open_for_reading(name);
    if (fd < 0)
        return file_error_of(errno);
    FileError e = read_up_to(fd, buf, cap, size);
    ::close(fd);
    return e;
}

std::FILE* open_regular_file(const char* name)
{
    int fd = open_for_reading(name);
    if (fd < 0)
        return nullptr;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f)
        ::close(fd);
    return f;
}

bool file_sync(std::FILE* f) { return std::fflush(f) == 0 && ::fsync(fileno(f)) == 0; }

void set_lock_wait_ms(unsigned ms) { lock_wait_ms = ms; }

}  // namespace plat
