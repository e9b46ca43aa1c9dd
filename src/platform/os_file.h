// The few calls of the system that the file set, a file replaced whole, the
// folder's listing and the pictures of the screen make, one file per system
// behind them (os_file_posix.cpp, os_file_win.cpp), so that the journal, the
// lock's rules and the roll-forward stay one code for every system. Names are
// UTF-8 as the program spells them on the disk; a failure returns false (or
// NO_FILE) with errno set to the POSIX error that means it, which is what
// file_error_of() reads.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Windows' C runtime lacks two of the errors the file set tells apart.
#ifndef ESTALE
#define ESTALE 200
#endif
#ifndef EDQUOT
#define EDQUOT 201
#endif

namespace plat::os {

// A descriptor on POSIX, a handle on Windows.
using File = std::intptr_t;
constexpr File NO_FILE = -1;

enum class Kind { Regular, Link, Folder, Device, Other };

struct Info {
    Kind kind = Kind::Other;
    std::uint64_t size = 0;
    // Which file it is, to know it again under its name.
    std::uint64_t volume = 0, index = 0;
    unsigned mode = 0;         // permission bits, where the system has them
    long long written_ns = 0;  // last written, nanoseconds since 1970 (UTC)
};

// For reading, and only a plain file (EISDIR otherwise); follow: whether a
// link under the name is followed (ELOOP if not).
File open_read(const char* name, bool follow);
// Made here and now, never over anything (EEXIST), never through a link.
File create_new(const char* name, unsigned mode);
// The folder's lock file for reading and writing (or reading only, where the
// folder cannot be written), made when `create`.
File open_lock(const char* name, bool create);
// Opened for writing as it is: a pipe or a device (ENXIO otherwise).
File open_device(const char* name);

long read(File f, void* buf, std::size_t n);
long write(File f, const void* data, std::size_t n);
bool sync(File f);
bool close(File f);
bool set_mode(File f, unsigned mode);
bool info_of(File f, Info* i);
// Held until the file is closed; EWOULDBLOCK when another holds it, and an
// error flock_missing() knows where the file system has no such locks.
bool try_lock(File f);
bool flock_missing(int err);
// A stream over the file, which it takes over; nullptr with errno set.
std::FILE* stream_of(File f, bool for_writing);
// A second descriptor of the same open file.
File duplicate(File f);
// Flushes a stream and has the system put its data on the disk.
bool sync_stream(std::FILE* f);

// What has the name; follow as for open_read.
bool lookup(const char* name, bool follow, Info* i);
bool writable(const char* name);
bool remove(const char* name);
// Puts from in to's place in one step, replacing what was there.
bool rename_over(const char* from, const char* to);
// A second name for a file; false (and no file) where the system has none.
bool link(const char* existing, const char* name);
// The mode a new file gets.
unsigned new_file_mode();
// Every name in the folder, hidden ones too.
bool folder_names(const char* folder, std::vector<std::string>* names);
// Has the system put the names of a folder on the disk.
bool sync_folder(const char* folder);
bool make_folder(const char* path, unsigned mode = 0700);
// A path the user or a test named, UTF-8 on every system (the standard
// library would take a char string on Windows for the ANSI code page).
// Bytes that are no UTF-8 give, on Windows, a name no file has.
std::filesystem::path path_of(const std::string& utf8);
std::string utf8_of(const std::filesystem::path& p);
// A stream on such a path, always binary (mode as fopen's, without "b";
// "x" makes the file, never over another).
std::FILE* open_stream(const char* path, const char* mode);

// Where a path's last name begins (after its folder's separator), or npos.
std::size_t last_separator(const std::string& path);

// The running program's own file, or empty.
std::string program_path();

// At the start of a program of the command line: its arguments in UTF-8
// (Windows gives main() the ANSI code page's) and its standard streams
// binary, so that what it prints is the same bytes on every system.
void command_start(int* argc, char*** argv);

std::string this_machine();
long this_process();
// Whether a process of this machine has provably ended.
bool process_gone(long id);
void sleep_ms(unsigned ms);
// Bytes nobody can guess; false when the system has none to give.
bool random_bytes(void* out, std::size_t n);

}  // namespace plat::os
