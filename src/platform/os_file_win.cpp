// The file set's calls on Windows: wide names at every call (a name in the
// ANSI code page cannot spell "Łódź"), handles opened for binary bytes only,
// sharing that lets another copy rename over a file being read, and
// MoveFileExW for the rename that replaces. A folder is never opened to be
// synced: the renames are written through instead.
#include "platform/os_file.h"
#include "platform/os_win.h"
#include "platform/utf16.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

// After windows.h, which they need.
#include <bcrypt.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdlib>

namespace plat::os {

namespace {

// The armed fault of a test: the k-th call of the seam from the arming.
long fault_target = 0, fault_count = 0;
bool fault_kill = false;

bool fault_here()
{
    if (fault_target <= 0 || ++fault_count != fault_target)
        return false;
    if (fault_kill)
        ::TerminateProcess(::GetCurrentProcess(), 137);
    errno = EIO;
    return true;
}

HANDLE handle_of(File f) { return reinterpret_cast<HANDLE>(f); }
File file_of(HANDLE h) { return h == INVALID_HANDLE_VALUE ? NO_FILE : reinterpret_cast<File>(h); }

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A name that is not UTF-8 cannot be spelt in UTF-16, so no file on the
// disk has it: looked for, it is not there (a save may name one, the code
// page 437 spelling of a name that only a Linux folder can hold); made, it
// is a name the system refuses.
bool wide_name(const char* name, bool existing, std::wstring* w)
{
    if (to_wide(name, w))
        return true;
    errno = existing ? ENOENT : EINVAL;
    return false;
}

// Failed with errno set: the name could not be spelt in UTF-16.
HANDLE open_wide(const char* name, DWORD access, DWORD disposition, DWORD flags)
{
    std::wstring w;
    if (!wide_name(name, disposition == OPEN_EXISTING, &w))
        return INVALID_HANDLE_VALUE;
    HANDLE h = ::CreateFileW(w.c_str(), access, SHARE_ALL, nullptr, disposition, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        errno = errno_of(::GetLastError());
    return h;
}

long long ns_since_1970(const FILETIME& t)
{
    ULARGE_INTEGER u;
    u.LowPart = t.dwLowDateTime;
    u.HighPart = t.dwHighDateTime;
    // FILETIME counts 100 ns from 1601.
    return (static_cast<long long>(u.QuadPart) - 116444736000000000LL) * 100;
}

bool fill(HANDLE h, Info* i)
{
    BY_HANDLE_FILE_INFORMATION b;
    if (!::GetFileInformationByHandle(h, &b)) {
        DWORD type = ::GetFileType(h);
        if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
            *i = Info{};
            i->kind = Kind::Device;
            return true;
        }
        errno = errno_of(::GetLastError());
        return false;
    }
    i->kind = (b.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Kind::Link
              : (b.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)   ? Kind::Folder
              : ::GetFileType(h) == FILE_TYPE_DISK                ? Kind::Regular
                                                                  : Kind::Device;
    i->size = (static_cast<std::uint64_t>(b.nFileSizeHigh) << 32) | b.nFileSizeLow;
    i->volume = b.dwVolumeSerialNumber;
    i->index = (static_cast<std::uint64_t>(b.nFileIndexHigh) << 32) | b.nFileIndexLow;
    i->mode = (b.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    i->written_ns = ns_since_1970(b.ftLastWriteTime);
    return true;
}

}  // namespace

void arm_faults(long k, bool kill)
{
    fault_target = k;
    fault_count = 0;
    fault_kill = kill;
}

long disarm_faults()
{
    fault_target = 0;
    return fault_count;
}

File open_read(const char* name, bool follow)
{
    if (fault_here())
        return NO_FILE;
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    HANDLE h = open_wide(name, GENERIC_READ, OPEN_EXISTING, flags);
    if (h == INVALID_HANDLE_VALUE)
        return NO_FILE;
    Info i;
    if (!fill(h, &i) || i.kind != Kind::Regular) {
        ::CloseHandle(h);
        errno = i.kind == Kind::Link ? ELOOP : EISDIR;
        return NO_FILE;
    }
    return file_of(h);
}

File create_new(const char* name, unsigned)
{
    if (fault_here())
        return NO_FILE;
    return file_of(open_wide(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
}

File open_lock(const char* name, bool create)
{
    if (fault_here())
        return NO_FILE;
    // Never a link or a folder under the lock's name, which would leave
    // locking silently off.
    Info i;
    if (lookup(name, false, &i) && i.kind != Kind::Regular) {
        errno = i.kind == Kind::Link ? ELOOP : EISDIR;
        return NO_FILE;
    }
    HANDLE h = open_wide(name, GENERIC_READ | GENERIC_WRITE, create ? OPEN_ALWAYS : OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (h == INVALID_HANDLE_VALUE && (errno == EACCES || errno == EROFS))
        h = open_wide(name, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT);
    return file_of(h);
}

File open_device(const char* name)
{
    HANDLE h = open_wide(name, GENERIC_WRITE, OPEN_EXISTING, 0);
    if (h == INVALID_HANDLE_VALUE)
        return NO_FILE;
    DWORD type = ::GetFileType(h);
    if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE) {
        ::CloseHandle(h);
        errno = ENXIO;
        return NO_FILE;
    }
    return file_of(h);
}

long read(File f, void* buf, std::size_t n)
{
    if (fault_here())
        return -1;
    DWORD got = 0;
    DWORD want = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
    if (!::ReadFile(handle_of(f), buf, want, &got, nullptr)) {
        DWORD e = ::GetLastError();
        if (e == ERROR_HANDLE_EOF || e == ERROR_BROKEN_PIPE)
            return 0;
        errno = errno_of(e);
        return -1;
    }
    return static_cast<long>(got);
}

long write(File f, const void* data, std::size_t n)
{
    if (fault_here())
        return -1;
    DWORD put = 0;
    DWORD want = n > 0x40000000u ? 0x40000000u : static_cast<DWORD>(n);
    if (!::WriteFile(handle_of(f), data, want, &put, nullptr)) {
        errno = errno_of(::GetLastError());
        return -1;
    }
    return static_cast<long>(put);
}

bool sync(File f)
{
    if (fault_here())
        return false;
    if (::FlushFileBuffers(handle_of(f)))
        return true;
    errno = errno_of(::GetLastError());
    return false;
}

bool close(File f)
{
    if (fault_here()) {
        ::CloseHandle(handle_of(f));
        return false;
    }
    if (::CloseHandle(handle_of(f)))
        return true;
    errno = errno_of(::GetLastError());
    return false;
}

// Windows keeps no permission bits: a new file is writable, as the old one
// had to be for the save to begin.
bool set_mode(File, unsigned) { return true; }

bool info_of(File f, Info* i)
{
    if (fault_here())
        return false;
    return fill(handle_of(f), i);
}

bool try_lock(File f)
{
    if (fault_here())
        return false;
    OVERLAPPED o{};
    // One byte far past any content: the lock file is empty, and a range
    // locked there keeps nobody from reading it.
    o.Offset = 0xFFFFFFFEu;
    o.OffsetHigh = 0x7FFFFFFFu;
    if (::LockFileEx(handle_of(f), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o))
        return true;
    DWORD e = ::GetLastError();
    errno = e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING ? EWOULDBLOCK : errno_of(e);
    return false;
}

bool flock_missing(int err) { return err == ENOLCK || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP; }

std::FILE* stream_of(File f, bool for_writing)
{
    int fd = ::_open_osfhandle(f, (for_writing ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle_of(f));
        errno = EMFILE;
        return nullptr;
    }
    std::FILE* s = ::_fdopen(fd, for_writing ? "wb" : "rb");
    if (!s) {
        int err = errno;
        ::_close(fd);
        errno = err;
    }
    return s;
}

File duplicate(File f)
{
    HANDLE self = ::GetCurrentProcess(), copy = INVALID_HANDLE_VALUE;
    if (!::DuplicateHandle(self, handle_of(f), self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        errno = errno_of(::GetLastError());
        return NO_FILE;
    }
    return file_of(copy);
}

bool sync_stream(std::FILE* f)
{
    if (std::fflush(f) != 0)
        return false;
    if (fault_here())
        return false;
    HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(f)));
    // A console or a pipe keeps nothing to put on a disk.
    if (::GetFileType(h) != FILE_TYPE_DISK || ::FlushFileBuffers(h))
        return true;
    errno = errno_of(::GetLastError());
    return false;
}

// What a name holds, without opening it: a handle open here, however
// shared, would make another copy's rename over the file fail.
bool attributes_of(const char* name, Info* i)
{
    std::wstring w;
    if (!wide_name(name, true, &w))
        return false;
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!::GetFileAttributesExW(w.c_str(), GetFileExInfoStandard, &d)) {
        errno = errno_of(::GetLastError());
        return false;
    }
    *i = Info{};
    i->kind = (d.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Kind::Link
              : (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)   ? Kind::Folder
              : (d.dwFileAttributes & FILE_ATTRIBUTE_DEVICE)      ? Kind::Device
                                                                  : Kind::Regular;
    i->size = (static_cast<std::uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
    i->mode = (d.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    i->written_ns = ns_since_1970(d.ftLastWriteTime);
    return true;
}

bool lookup(const char* name, bool follow, Info* i)
{
    if (fault_here())
        return false;
    // Followed, a name is only asked what it is (the listing, the export's
    // target); not followed, which file it is too, under the folder's lock.
    if (follow)
        return attributes_of(name, i);
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    HANDLE h = open_wide(name, FILE_READ_ATTRIBUTES, OPEN_EXISTING, flags);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = fill(h, i);
    ::CloseHandle(h);
    return ok;
}

bool writable(const char* name)
{
    if (fault_here())
        return false;
    std::wstring w;
    if (!wide_name(name, true, &w))
        return false;
    DWORD a = ::GetFileAttributesW(w.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) {
        errno = errno_of(::GetLastError());
        return false;
    }
    if (a & FILE_ATTRIBUTE_READONLY) {
        errno = EACCES;
        return false;
    }
    return true;
}

bool remove(const char* name)
{
    if (fault_here())
        return false;
    std::wstring w;
    if (!wide_name(name, true, &w))
        return false;
    if (::DeleteFileW(w.c_str()))
        return true;
    errno = errno_of(::GetLastError());
    return false;
}

bool rename_over(const char* from, const char* to)
{
    if (fault_here())
        return false;
    std::wstring a, b;
    if (!wide_name(from, true, &a) || !wide_name(to, false, &b))
        return false;
    // A folder under the target's name is never replaced (MoveFileExW
    // refuses it); write-through so that the new name is on the disk when
    // the call returns, which is what syncing the folder does elsewhere.
    // A file open elsewhere, if only to be looked at (a listing, the
    // system's indexer or virus scanner), cannot be replaced for that
    // moment: tried again for a second before it counts as refused.
    for (int tries = 0;; tries++) {
        if (::MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DWORD e = ::GetLastError();
        if ((e != ERROR_ACCESS_DENIED && e != ERROR_SHARING_VIOLATION) || tries >= 50) {
            errno = errno_of(e);
            return false;
        }
        ::Sleep(20);
    }
}

bool link(const char* existing, const char* name)
{
    if (fault_here())
        return false;
    std::wstring a, b;
    if (!to_wide(existing, &a) || !to_wide(name, &b)) {
        errno = EINVAL;
        return false;
    }
    if (::CreateHardLinkW(b.c_str(), a.c_str(), nullptr))
        return true;
    errno = errno_of(::GetLastError());
    return false;
}

unsigned new_file_mode() { return 0666; }

bool folder_names(const char* folder, std::vector<std::string>* names)
{
    std::wstring w;
    if (!to_wide(folder, &w)) {
        errno = EINVAL;
        return false;
    }
    w += L"\\*";
    WIN32_FIND_DATAW d;
    HANDLE h = ::FindFirstFileExW(w.c_str(), FindExInfoBasic, &d, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD e = ::GetLastError();
        if (e == ERROR_FILE_NOT_FOUND)
            return true;
        errno = errno_of(e);
        return false;
    }
    do {
        std::string n;
        // A name with no UTF-8 spelling (a lone surrogate) is no file of ours.
        if (to_utf8(d.cFileName, &n))
            names->push_back(n);
    } while (::FindNextFileW(h, &d));
    ::FindClose(h);
    return true;
}

// MoveFileExW wrote each rename through; there is nothing to open.
bool sync_folder(const char*) { return true; }

bool make_folder(const char* path, unsigned)
{
    std::wstring w;
    if (!to_wide(path, &w)) {
        errno = EINVAL;
        return false;
    }
    if (::CreateDirectoryW(w.c_str(), nullptr))
        return true;
    errno = errno_of(::GetLastError());
    return false;
}

std::filesystem::path path_of(const std::string& utf8)
{
    std::wstring w;
    return std::filesystem::path(to_wide(utf8, &w) ? w : to_utf16(utf8));
}

std::string utf8_of(const std::filesystem::path& p)
{
    std::string s;
    return to_utf8(p.native(), &s) ? s : from_utf16(p.native());
}

std::FILE* open_stream(const char* path, const char* mode)
{
    // The C runtime knows no "x".
    if (std::string(mode) == "wx") {
        File f = create_new(path, 0666);
        return f == NO_FILE ? nullptr : stream_of(f, true);
    }
    std::wstring w, m;
    if (!to_wide(path, &w) || !to_wide(std::string(mode) + "b", &m)) {
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* f = ::_wfopen(w.c_str(), m.c_str());
    // The C runtime says a folder may not be opened where POSIX says what it is.
    DWORD a = f || errno != EACCES ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(w.c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY))
        errno = EISDIR;
    return f;
}

std::size_t last_separator(const std::string& path) { return path.find_last_of("/\\"); }

std::string program_path()
{
    std::wstring w(32768, L'\0');
    DWORD n = ::GetModuleFileNameW(nullptr, w.data(), static_cast<DWORD>(w.size()));
    std::string s;
    if (n == 0 || n >= w.size() || !to_utf8(w.substr(0, n), &s))
        return {};
    return s;
}

void command_start(int* argc, char*** argv)
{
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // The Italian of the messages, on a console.
    ::SetConsoleOutputCP(CP_UTF8);
    int n = 0;
    wchar_t** w = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (!w)
        return;
    static std::vector<std::string> text;
    static std::vector<char*> pointers;
    text.assign(static_cast<std::size_t>(n), std::string());
    bool ok = true;
    for (int i = 0; i < n; i++)
        ok = ok && to_utf8(w[i], &text[static_cast<std::size_t>(i)]);
    ::LocalFree(w);
    if (!ok)
        return;
    pointers.clear();
    for (std::string& t : text)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
    *argc = n;
    *argv = pointers.data();
}

std::string this_machine()
{
    wchar_t h[256];
    DWORD n = 256;
    std::string s;
    if (!::GetComputerNameExW(ComputerNameDnsHostname, h, &n) || !to_utf8(std::wstring(h, n), &s))
        return {};
    return s;
}

long this_process() { return static_cast<long>(::GetCurrentProcessId()); }

bool process_gone(long id)
{
    HANDLE h = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (!h)
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    bool gone = ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    ::CloseHandle(h);
    return gone;
}

void sleep_ms(unsigned ms) { ::Sleep(ms); }

bool random_bytes(void* out, std::size_t n)
{
    return BCRYPT_SUCCESS(
        ::BCryptGenRandom(nullptr, static_cast<PUCHAR>(out), static_cast<ULONG>(n), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

}  // namespace plat::os
