#include "platform/fileset.h"

#include "platform/os_file.h"
#include "platform/replace.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
constexpr std::size_t JOURNAL_MAX = 8192;
constexpr unsigned LOCK_STEP_MS = 20;

unsigned lock_wait_ms = 10000;
os::File lock_fd = os::NO_FILE;
const FolderStorage* storage = nullptr;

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

// The name that stopped the last save or read.
std::string obstacle;
// Whether the last save got past its first rename: from there on, whatever
// fails, the new set is what the next load reads.
bool committed = false;

FileError not_a_file(const std::string& name)
{
    obstacle = name;
    return FileError::NotAFile;
}

// follow: whether a link under the name is followed (only a file the user
// named is; what the save itself made never is a link).
os::File open_for_reading(const char* name, bool follow = true) { return os::open_read(name, follow); }

FileError read_up_to(os::File fd, void* buf, std::size_t cap, std::size_t* size)
{
    auto* p = static_cast<char*>(buf);
    std::size_t n = 0;
    while (n < cap) {
        long k = os::read(fd, p + n, cap - n);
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

// Whether a plain file, never a link, holds exactly these bytes (by length
// and checksum); which file it is, into r, to know it again at its rename.
bool file_holds(const std::string& name, std::size_t size, uint32_t crc, Replacement* r = nullptr)
{
    os::File fd = open_for_reading(name.c_str(), false);
    if (fd == os::NO_FILE)
        return false;
    os::Info st;
    bool same = os::info_of(fd, &st) && st.size == size;
    std::vector<char> buf(same ? size + 1 : 0);
    std::size_t n = 0;
    same = same && read_up_to(fd, buf.data(), buf.size(), &n) == FileError::None && n == size &&
           crc32(buf.data(), n) == crc;
    os::close(fd);
    if (same && r) {
        r->dev = st.volume;
        r->ino = st.index;
    }
    return same;
}

struct Entry {
    std::string temp, final_name;
    std::size_t size = 0;
    uint32_t crc = 0;
    Replacement file;  // the temporary as written, for its checked rename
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
        // A size beyond what a set holds is no save's: nothing is read for it.
        if (f.size() != 4 || f[0].empty() || f[0].size() > 8 ||
            f[0].find_first_not_of("0123456789") != std::string::npos || f[1].size() != 8 ||
            f[1].find_first_not_of("0123456789abcdef") != std::string::npos)
            return false;
        Entry e;
        e.size = std::strtoul(f[0].c_str(), nullptr, 10);
        if (e.size > MAX_FILE_IN_SET)
            return false;
        e.crc = static_cast<uint32_t>(std::strtoul(f[1].c_str(), nullptr, 16));
        e.temp = f[2];
        e.final_name = f[3];
        out.push_back(e);
    }
    return true;
}

// By its exact name: another set's may differ from ours only in letter case.
bool known_name(const std::string& name, const char* const* names, int n)
{
    for (int i = 0; i < n; i++)
        if (name == names[i])
            return name_ok(name.c_str());
    return false;
}

// Only the files of this set, and only through temporaries of ours.
bool entries_belong(const std::vector<Entry>& v, const std::vector<std::string>& removals, const char* const* names,
                    int n)
{
    for (const Entry& e : v)
        if (!known_name(e.final_name, names, n) || !is_temporary_name(e.temp.c_str(), e.final_name))
            return false;
    for (const std::string& r : removals)
        if (!known_name(r, names, n))
            return false;
    return true;
}

bool same_file(const os::Info& a, const os::Info& b) { return a.volume == b.volume && a.index == b.index; }

// Once the new files are in place, the files they take over from go (an
// older spelling of their names). Never one that is, by another name, a file
// just written. False when one stays: the journal then stays too, for the
// next save or load to try again.
bool remove_replaced(const std::vector<Entry>& v, const std::vector<std::string>& removals)
{
    bool all = true;
    for (const std::string& r : removals) {
        os::Info old;
        if (!os::lookup(r.c_str(), false, &old)) {
            all = all && errno == ENOENT;
            continue;
        }
        bool written = false, known = true;
        for (const Entry& e : v) {
            os::Info st;
            if (!os::lookup(e.final_name.c_str(), false, &st))
                known = false;
            else
                written = written || same_file(st, old);
        }
        if (!known || (!written && !os::remove(r.c_str()) && errno != ENOENT))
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
    os::File fd = open_for_reading(jname.c_str(), false);
    if (fd == os::NO_FILE) {
        if (errno == ENOENT)
            return FileError::None;
        if (errno == EISDIR || errno == ELOOP)
            return not_a_file(jname);
        return file_error_of(errno);
    }
    std::string text(JOURNAL_MAX + 1, '\0');
    std::size_t size = 0;
    FileError e = read_up_to(fd, text.data(), text.size(), &size);
    os::close(fd);
    if (e != FileError::None)
        return e;
    text.resize(size);
    std::vector<Entry> v;
    std::vector<std::string> removals;
    if (!parse_journal(text, v, removals) || !entries_belong(v, removals, names, n)) {
        os::remove(jname.c_str());
        return FileError::None;
    }
    std::vector<bool> waiting(v.size());
    for (std::size_t i = 0; i < v.size(); i++) {
        v[i].file.temp = v[i].temp;
        v[i].file.target = v[i].final_name;
        waiting[i] = file_holds(v[i].temp, v[i].size, v[i].crc, &v[i].file);
        if (!waiting[i] && !file_holds(v[i].final_name, v[i].size, v[i].crc)) {
            os::remove(jname.c_str());
            return FileError::None;
        }
    }
    for (std::size_t i = 0; i < v.size(); i++)
        if (waiting[i] && (e = replacement_rename(&v[i].file)) != FileError::None)
            return e;
    e = sync_folder_of(jname);
    if (e != FileError::None)
        return e;
    if (remove_replaced(v, removals) && sync_folder_of(jname) == FileError::None)
        os::remove(jname.c_str());
    return FileError::None;
}

// Temporaries of this set left by a save that stopped before its journal.
// Where flock works only the lock's holder writes temporaries; elsewhere a copy's may be in use.
void remove_orphans(const char* set, const char* const* names, int n)
{
    std::vector<std::string> found;
    if (!os::folder_names(".", &found))
        return;
    std::string jname = journal_name(set);
    for (const std::string& e : found) {
        bool orphan = is_temporary_name(e.c_str(), jname);
        for (int i = 0; i < n && !orphan; i++)
            orphan = is_temporary_name(e.c_str(), names[i]);
        if (orphan)
            os::remove(e.c_str());
    }
}

// Where the file system has no flock (some network file systems), a lock
// that works everywhere: a file made whole under its name at once (a link to
// a temporary of ours), holding who holds it. It is taken over only from a
// holder provably gone, on this machine with its process ended; a holder on
// another machine is waited for and named, never overridden.
constexpr const char* HELD_NAME = ".ligar-blocco.tenuto";
bool held_by_file = false;
std::string holder_elsewhere;

bool holder_gone(const std::string& text)
{
    std::size_t tab = text.find('\t');
    if (tab == std::string::npos || text.back() != '\n')
        return false;
    std::string host = text.substr(0, tab), pid = text.substr(tab + 1, text.size() - tab - 2);
    if (host != os::this_machine()) {
        holder_elsewhere = host;
        return false;
    }
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return os::process_gone(std::atol(pid.c_str()));
}

std::string held_text()
{
    os::File fd = open_for_reading(HELD_NAME, false);
    if (fd == os::NO_FILE)
        return {};
    char b[300];
    std::size_t n = 0;
    FileError e = read_up_to(fd, b, sizeof b, &n);
    os::close(fd);
    return e == FileError::None ? std::string(b, n) : std::string();
}

// One try: whether the lock is ours now.
FileError try_held_file(const std::string& mine)
{
    Replacement r;
    FileError e = replacement_write(HELD_NAME, mine.data(), mine.size(), 0644, r);
    if (e != FileError::None)
        return e;
    bool ours = os::link(r.temp.c_str(), HELD_NAME);
    int err = errno;
    if (!ours && err != EEXIST) {
        // No hard links here: made exclusively, then written.
        os::File fd = os::create_new(HELD_NAME, 0644);
        ours = fd != os::NO_FILE && write_all(fd, mine.data(), mine.size()) && os::sync(fd);
        err = errno;
        if (fd != os::NO_FILE)
            os::close(fd);
        if (fd != os::NO_FILE && !ours)
            os::remove(HELD_NAME);
    }
    os::remove(r.temp.c_str());
    if (ours)
        return FileError::None;
    return err == EEXIST ? FileError::Busy : file_error_of(err);
}

FileError take_held_file(bool saving)
{
    std::string mine = os::this_machine() + "\t" + std::to_string(os::this_process()) + "\n";
    for (unsigned waited = 0;; waited += LOCK_STEP_MS) {
        FileError e = try_held_file(mine);
        if (e == FileError::None) {
            held_by_file = true;
            return e;
        }
        if (e != FileError::Busy)
            return saving ? e : FileError::None;
        std::string text = held_text();
        // Gone, and still the same holder on a second look: its lock goes.
        if (!text.empty() && holder_gone(text) && held_text() == text) {
            os::remove(HELD_NAME);
            continue;
        }
        if (waited >= lock_wait_ms)
            return FileError::Busy;
        os::sleep_ms(LOCK_STEP_MS);
    }
}

// The folder's lock. A save makes it, the first time, and needs it; a load
// never writes anything, so it goes on without a lock where no save ever made
// one, or where the folder cannot hold one (read-only). Anything but a plain
// file under its name stops both, since locking would be silently off.
FileError take_lock(bool saving)
{
    if (storage && !storage->may_write())
        return saving ? FileError::Busy : FileError::None;
    os::File fd = os::open_lock(LOCK_NAME, saving);
    if (fd == os::NO_FILE) {
        if (errno == ELOOP || errno == EISDIR)
            return not_a_file(LOCK_NAME);
        return saving ? file_error_of(errno) : FileError::None;
    }
    os::Info st;
    if (!os::info_of(fd, &st)) {
        int err = errno;
        os::close(fd);
        return file_error_of(err);
    }
    if (st.kind != os::Kind::Regular) {
        os::close(fd);
        return not_a_file(LOCK_NAME);
    }
    for (unsigned waited = 0;; waited += LOCK_STEP_MS) {
        if (os::try_lock(fd)) {
            lock_fd = fd;
            return FileError::None;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            int err = errno;
            os::close(fd);
            if (os::flock_missing(err))
                return take_held_file(saving);
            return saving ? file_error_of(err) : FileError::None;
        }
        if (waited >= lock_wait_ms) {
            os::close(fd);
            return FileError::Busy;
        }
        os::sleep_ms(LOCK_STEP_MS);
    }
}

void release_lock()
{
    if (lock_fd != os::NO_FILE)
        os::close(lock_fd);
    lock_fd = os::NO_FILE;
    if (held_by_file)
        os::remove(HELD_NAME);
    held_by_file = false;
}

// Only the holder of a lock may take a temporary for a leftover.
bool holding_lock() { return lock_fd != os::NO_FILE || held_by_file; }

// What each file of the set will be: its mode, and whether the save may
// replace what has its name now.
FileError check_targets(const FileOut* files, int n, SaveMode mode, std::vector<unsigned>& modes)
{
    modes.assign(static_cast<std::size_t>(n), os::new_file_mode());
    for (int i = 0; i < n; i++) {
        os::Info st;
        if (!os::lookup(files[i].name, false, &st)) {
            if (errno == ENOENT)
                continue;
            return file_error_of(errno);
        }
        if (mode == SaveMode::New)
            return FileError::Exists;
        // A link under the name is replaced itself, never followed.
        if (st.kind == os::Kind::Link)
            continue;
        if (st.kind != os::Kind::Regular)
            return not_a_file(files[i].name);
        if (!os::writable(files[i].name))
            return file_error_of(errno);
        modes[static_cast<std::size_t>(i)] = st.mode & 0777;
    }
    return FileError::None;
}

void discard(std::vector<Entry>& entries)
{
    for (Entry& en : entries)
        replacement_discard(&en.file);
}

FileError write_temporaries(const FileOut* files, int n, const std::vector<unsigned>& modes,
                            std::vector<Entry>& entries)
{
    for (int i = 0; i < n; i++) {
        Entry en;
        en.final_name = files[i].name;
        en.size = files[i].size;
        en.crc = crc32(files[i].data, files[i].size);
        FileError e =
            replacement_write(files[i].name, files[i].data, files[i].size, modes[static_cast<std::size_t>(i)], en.file);
        if (e != FileError::None) {
            discard(entries);
            return e;
        }
        en.temp = en.file.temp;
        entries.push_back(en);
    }
    return FileError::None;
}

// The journal, on the disk before the first rename: from then on the set is
// replaced whole, by this save or by whoever finds the journal.
FileError put_journal(const std::string& jname, std::vector<Entry>& entries, const std::vector<std::string>& removals)
{
    std::string text = journal_text(entries, removals);
    Replacement j;
    FileError e = replacement_write(jname.c_str(), text.data(), text.size(), 0600, j);
    if (e == FileError::None) {
        e = replacement_rename(&j);
        if (e != FileError::None)
            replacement_discard(&j);
    }
    if (e == FileError::None) {
        e = sync_folder_of(jname);
        if (e != FileError::None)
            os::remove(jname.c_str());
    }
    if (e != FileError::None)
        discard(entries);
    return e;
}

FileError rename_into_place(std::vector<Entry>& entries, const std::string& jname, bool journal,
                            const std::vector<std::string>& removals)
{
    // Every new file still the one written, before the first rename changes
    // anything: a temporary swapped since then stops the save whole.
    for (std::size_t i = 1; i < entries.size(); i++) {
        FileError e = replacement_check(&entries[i].file);
        if (e != FileError::None) {
            if (journal)
                os::remove(jname.c_str());
            discard(entries);
            return e;
        }
    }
    for (std::size_t i = 0; i < entries.size(); i++) {
        FileError e = replacement_rename(&entries[i].file);
        if (e != FileError::None) {
            // Before the first rename the old set is still whole: keep it.
            // After it, the journal finishes the new one at the next load.
            if (i == 0) {
                if (journal)
                    os::remove(jname.c_str());
                discard(entries);
            }
            return e;
        }
        committed = true;
    }
    FileError e = sync_folder_of(jname);
    if (e == FileError::None && journal && remove_replaced(entries, removals) &&
        sync_folder_of(jname) == FileError::None)
        os::remove(jname.c_str());
    return e;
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

    std::vector<unsigned> modes;
    e = check_targets(files, n, mode, modes);
    if (e != FileError::None)
        return e;
    std::vector<Entry> entries;
    e = write_temporaries(files, n, modes, entries);
    if (e != FileError::None)
        return e;
    // One file is replaced by its rename alone; a set needs the journal, and
    // so does a save that removes files after its renames.
    std::string jname = journal_name(set);
    bool journal = n > 1 || !removals.empty();
    if (journal) {
        e = put_journal(jname, entries, removals);
        if (e != FileError::None)
            return e;
    }
    return rename_into_place(entries, jname, journal, removals);
}

// A save is done only once what it changed lasts. A storage that failed
// holds the old set, and the folder is again what it holds, so the save
// never got past its renames. While the storage works, the page may save
// the work in memory as a recovery (it is being left), through this code:
// what the last save said of itself stays its own.
FileError kept(FileError e, bool changed)
{
    if (!storage || !changed)
        return e;
    bool was_committed = committed;
    std::string was_obstacle = obstacle;
    FileError k = storage->keep();
    committed = was_committed && k == FileError::None;
    obstacle = was_obstacle;
    return k != FileError::None ? k : e;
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
    case ESTALE: return FileError::Changed;
    case ENAMETOOLONG:
    case EINVAL: return FileError::BadName;
    default: return FileError::Io;
    }
}

FileError save_file_set(const char* set, const FileOut* files, int n, SaveMode mode, const char* const* remove,
                        int n_remove)
{
    obstacle.clear();
    holder_elsewhere.clear();
    committed = false;
    if (!name_ok(set) || n < 1 || n_remove < 0)
        return FileError::BadName;
    for (int i = 0; i < n_remove; i++)
        if (!name_ok(remove[i]))
            return FileError::BadName;
    for (int i = 0; i < n; i++) {
        if (!name_ok(files[i].name))
            return FileError::BadName;
        if (files[i].size > MAX_FILE_IN_SET)
            return FileError::NoSpace;
    }
    FileError e = take_lock(true);
    if (e != FileError::None)
        return e;
    e = save_locked(set, files, n, mode, remove, n_remove);
    release_lock();
    return kept(e, committed);
}

FileError remove_files(const char* const* names, int n)
{
    obstacle.clear();
    for (int i = 0; i < n; i++)
        if (!name_ok(names[i]))
            return FileError::BadName;
    FileError e = take_lock(true);
    if (e != FileError::None)
        return e;
    for (int i = 0; i < n && e == FileError::None; i++)
        if (!os::remove(names[i]) && errno != ENOENT)
            e = file_error_of(errno);
    if (e == FileError::None && n > 0)
        e = sync_folder_of(names[0]);
    release_lock();
    return kept(e, n > 0);
}

FileError begin_set_read(const char* set, const char* const* names, int n)
{
    obstacle.clear();
    holder_elsewhere.clear();
    if (!name_ok(set))
        return FileError::BadName;
    FileError e = take_lock(false);
    if (e != FileError::None)
        return e;
    e = roll_forward(set, names, n);
    if (e != FileError::None && obstacle.empty())
        obstacle = journal_name(set);
    if (e == FileError::None && holding_lock())
        remove_orphans(set, names, n);
    if (e != FileError::None)
        release_lock();
    return e;
}

void end_set_read() { release_lock(); }

const char* file_obstacle() { return obstacle.c_str(); }

const char* lock_holder_elsewhere() { return holder_elsewhere.c_str(); }

bool last_save_committed() { return committed; }

FileError read_whole_file(const char* name, void* buf, std::size_t cap, std::size_t* size)
{
    *size = 0;
    os::File fd = open_for_reading(name);
    if (fd == os::NO_FILE)
        return file_error_of(errno);
    FileError e = read_up_to(fd, buf, cap, size);
    os::close(fd);
    return e;
}

std::FILE* open_regular_file(const char* name)
{
    os::File fd = open_for_reading(name);
    if (fd == os::NO_FILE)
        return nullptr;
    return os::stream_of(fd, false);
}

bool file_sync(std::FILE* f) { return os::sync_stream(f); }

void set_lock_wait_ms(unsigned ms) { lock_wait_ms = ms; }

void set_folder_storage(const FolderStorage* s) { storage = s; }

}  // namespace plat
