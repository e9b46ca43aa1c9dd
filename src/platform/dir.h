// Directory search in the current directory: normal files whose names match a
// pattern such as "*.cal" (letter case ignored), in name order so that listings
// are stable. Hidden files and directories are skipped.
#pragma once

constexpr int DIR_NAME_MAX = 256;

struct dir_search {
    char name[DIR_NAME_MAX];
    int index_;
    int id_;
};

// 0 and the first name, or -1 when nothing matches.
int findfirst(const char* pattern, dir_search* r);
// 0 and the next name, or -1 at the end.
int findnext(dir_search* r);

#include <cstddef>

namespace plat {
bool pattern_matches(const char* pattern, const char* name);

// Names on the disk are UTF-8, as the system's other programs write them;
// the program's names are code page 437, as the screen shows them. A name
// on the disk that is not UTF-8 at all was written in code page 437 by an
// earlier build, and is the program's name as it stands. Both false when
// the name does not fit in cap bytes.
bool disk_name(const char* name, char* disk, std::size_t cap);
// The program's name of a name on the disk, and whether the disk spells it
// the earlier way; false too for a UTF-8 name with a character that code
// page 437 lacks, which the program can neither show nor type.
bool program_name(const char* disk, char* name, std::size_t cap, bool* old_spelling = nullptr);

// Spellings of one name in code page 437 that a folder may hold: the
// extension in each mix of letter case.
constexpr int OLDER_MAX = 8;

struct ProgramFile {
    // The one to read: the UTF-8 spelling first, the extension as given
    // first; when there is none, the name a new file gets.
    char disk[DIR_NAME_MAX];
    // The code page 437 spellings present, which a save takes over from.
    int older;
    char older_names[OLDER_MAX][DIR_NAME_MAX];
};

// The program's names of the files matching a pattern of an extension
// ("*.cal"), each once whichever way the disk spells it, without the
// extension, in the order of their UTF-8 spelling: the first `max` of those
// shorter than `cap`, into names (max rows of cap bytes). How many.
int list_program_names(const char* pattern, char* names, std::size_t cap, int max);

// When a file of the current folder was last written, by the local clock.
struct FileTime {
    long long stamp;  // in nanoseconds, to compare two files' times
    int day, month, hour, minute;
};
bool file_time(const char* disk, FileTime* t);

// The files of the current folder that the program knows by this name, the
// extension (after the last ".") in any letter case; false when there is none.
bool find_program_file(const char* name, ProgramFile* f);
}  // namespace plat
