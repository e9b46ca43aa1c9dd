// Saving that survives a power cut: data on the disk before a rename points at it.
#pragma once

#include <cstdio>

// Flushes the stream and has the system put its data on the disk; false when
// either refused.
bool file_sync(std::FILE* f);
// Puts the current folder's names on the disk, after renames in it.
void folder_sync();
// Whether a save may replace this file: true when there is none, or when it
// could have been written in place. A folder or a write-protected file of that
// name stops a save before anything is replaced, as opening it for writing would.
bool file_replaceable(const char* name);
