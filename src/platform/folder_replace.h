// Replacing one folder whole, as a file is replaced: the new folder is made
// beside the old one under a hidden, unpredictable name, filled and put on
// the disk, and only then put in the old one's place in one step. A reader
// sees the old folder or the new one, never a part of either.
#pragma once

#include <string>

#include "platform/fileset.h"

namespace plat {

// A new, empty, hidden folder beside target (".<name>.XXXXXX"), with the
// usual mode of a new folder; its path in *temp.
FileError folder_begin(const char* target, std::string* temp);
// Has the system put a folder's names on the disk (its files are synced by
// whoever wrote them).
FileError folder_sync(const char* folder);
// Puts the folder temp in target's place. An old folder there is exchanged
// with it in one step, and is then at temp, for folder_discard; where the
// file system cannot exchange, the old folder is renamed aside first.
FileError folder_replace(const char* temp, const char* target);
// Removes a folder and everything in it, quietly.
void folder_discard(const std::string& folder);

}  // namespace plat
