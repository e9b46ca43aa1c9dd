// Replacing one file whole: the new content goes to a hidden temporary beside
// the file (".<name>.XXXXXX", made exclusively under an unpredictable name),
// is put on the disk, and only then renamed over the old file, the folder
// synced after. A reader sees the old file or the new one, never a part.
// The file sets, the exports and the window's settings are all written so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/fileset.h"
#include "platform/os_file.h"

namespace plat {

struct Replacement {
    std::string target;         // as given: relative to the current folder, or a path
    std::string temp;           // beside it
    os::File fd = os::NO_FILE;  // open while it is written
    std::uint64_t dev = 0;      // what the temporary is, to know it again at its rename
    std::uint64_t ino = 0;
};

// A new temporary beside target, open for writing in r->fd.
FileError replacement_begin(const char* target, Replacement* r);
// Puts its data on the disk with that mode, and closes it.
FileError replacement_seal(Replacement* r, unsigned mode);
// Begin, write and seal in one: a temporary of these bytes, on the disk;
// on failure nothing is left of it.
FileError replacement_write(const char* target, const void* data, std::size_t size, unsigned mode, Replacement& r);
// Whether the temporary's name is still the file written; Changed if not.
FileError replacement_check(const Replacement* r);
// Renames the sealed temporary over the target, once sure that the name is
// still the file written (not a link, not another file put there since).
// Nothing is removed on failure: the caller decides.
FileError replacement_rename(Replacement* r);
// A stream for writing the temporary, on a descriptor of its own, so that
// r->fd stays open for the seal; nullptr with errno set.
std::FILE* replacement_stream(Replacement* r);
// Closes and removes the temporary (quietly: nothing more can fail).
void replacement_discard(Replacement* r);

// The whole of it: a file of these bytes and this mode under target, the
// old one replaced. On failure the old file is as it was.
FileError replace_file(const char* target, const void* data, std::size_t size, unsigned mode);

// What has a target's name now. Only nothing or a plain file (or a link to
// one) is replaced; a pipe, a terminal or another character device is
// written into where it is (renaming over it would put a plain file in the
// place of a system's device); a folder or a block device is neither.
enum class TargetKind { Replaceable, WriteInto, Folder, Unusable };
TargetKind target_kind(const char* path);
// A WriteInto target opened for writing as it is; nullptr with errno set.
std::FILE* open_in_place(const char* path);

// Has the system put the names of the folder holding path on the disk.
FileError sync_folder_of(const std::string& path);

bool write_all(os::File fd, const void* data, std::size_t n);

// The unpredictable end of a temporary's name.
std::string random_suffix();

// Whether candidate is a name replacement_begin gives a temporary of name.
bool is_temporary_name(const char* candidate, const std::string& name);

}  // namespace plat
