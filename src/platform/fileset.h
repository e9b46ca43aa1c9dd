// The program's data files as the disk keeps them. A save writes a set of
// files (the three of a championship, an archive, a recovery) so that the
// set is replaced whole or not at all, also when the machine stops half-way,
// and so that two copies of the program in one folder never interleave. The
// readers take plain files only, so that a pipe or a device under a data
// file's name can never keep the program waiting.
//
// On disk, beside the files of the set, while a save runs:
//   ".ligar-blocco"           the folder's lock (flock), made by the first save and
//                             taken by every save and load (a load never writes it)
//   ".<file>.XXXXXX"          a new file being written, created exclusively
//   ".<set>.giornale"         the journal: the set's renames, written once all
//                             new files are on the disk; from then on the save
//                             counts as done, and whoever finds the journal
//                             (the next save or load of the set) finishes it
// All of them are hidden, so no listing ever shows them.
#pragma once

#include <cstddef>
#include <cstdio>

namespace plat {

enum class FileError {
    None = 0,
    BadName,       // empty, beginning with ".", or holding "/", a tab or a line end
    Busy,          // another copy of the program kept the folder's lock
    NoSpace,       // the disk or the quota is full
    NoPermission,  // the folder or the file may not be written
    ReadOnly,      // the file system is read-only
    NotAFile,      // a folder, a device or a pipe has the name
    Exists,        // SaveMode::New, and a file of the set is already there
    Missing,       // reading: there is no such file
    Changed,       // a file of the save was put aside and another put under its name
    Io,            // anything else the system refused
};

struct FileOut {
    const char* name;  // in the current folder
    const void* data;
    std::size_t size;
};

enum class SaveMode {
    Replace,  // each file replaces the one of its name, keeping its mode
    New,      // only when none of the files exists yet
};

// Writes the files as one set, known by `set` (the name of its journal). A
// file that exists and may not be written (write-protected) stops the save,
// as it stopped the old program's. On any error the old files are as they
// were, unless the error came after the journal: then the new set is on the
// disk or is finished by the next save or load of the set.
// `remove` names files that the new set takes over from (the same files
// under an older spelling, a recovery now saved): they go once the new
// files are in place, as part of the journalled save, so that a stop after
// the renames still sees them removed by the next save or load of the set,
// whose `names` must then include them.
FileError save_file_set(const char* set, const FileOut* files, int n, SaveMode mode = SaveMode::Replace,
                        const char* const* remove = nullptr, int n_remove = 0);

// Removes files of the folder, in the order given, under the folder's lock;
// one that is not there counts as removed.
FileError remove_files(const char* const* names, int n);

// Around the reading of a set: waits for a save by another copy to end and
// finishes a save that was cut short, so that the files read are one set.
// `names` are the files the set may hold; a journal naming others is not ours
// and is left alone. In a folder that cannot be written, reading goes on
// without the lock.
FileError begin_set_read(const char* set, const char* const* names, int n);
void end_set_read();

// A whole plain file, at most cap bytes of it (the rest is left unread);
// size is what was read.
FileError read_whole_file(const char* name, void* buf, std::size_t cap, std::size_t* size);

// A plain file opened for reading, or nullptr (errno ENOENT, or EISDIR for
// anything that is not a plain file).
std::FILE* open_regular_file(const char* name);

// For writers of files that are no set (the pages and tables of
// ligar-esporta): flushes the stream and has the system put its data on the
// disk; false when either refused.
bool file_sync(std::FILE* f);

// What an error of the system means for a save or a read.
FileError file_error_of(int err);

// The largest file a set may hold: more than any championship or archive,
// so that a journal asking for more is known to be damaged.
constexpr std::size_t MAX_FILE_IN_SET = 1u << 20;

// The name that stopped the last save or read with NotAFile: a file of the
// set, the folder's lock or the set's journal.
const char* file_obstacle();

// After Busy: the machine whose copy holds the folder, where that is not
// this one (the lock of file systems without flock says it); else empty.
const char* lock_holder_elsewhere();

// Whether the last save, also one that failed, got past the point where
// the new set replaces the old: then the next load reads the new set, and a
// failure after it was only in putting that on the disk for good.
bool last_save_committed();

// How long a save or a load waits for another copy's lock (10 s normally).
void set_lock_wait_ms(unsigned ms);

// Where the folder the program sees is not yet where its files last (a
// browser's page works on a folder in memory, which it puts in the browser's
// storage), the two questions a save asks beyond the disk's. Without one, a
// save ends with its files on the disk, as on Linux and Windows.
struct FolderStorage {
    // Whether this copy may write the storage at all: false while another
    // copy holds it for good (another tab of the browser), which no waiting
    // ends, so that a save is refused at once as Busy; a load goes on.
    bool (*may_write)();
    // Once a save (or a removal) has finished: the folder put in the storage
    // whole. On failure the folder is again as the storage holds it, and the
    // save failed, whatever it had done on the folder.
    FileError (*keep)();
};
void set_folder_storage(const FolderStorage* storage);

}  // namespace plat
