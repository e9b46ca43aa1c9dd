// Saving that survives a power cut: data on the disk before a rename points at it.
#pragma once

#include <cstdio>

// Flushes the stream and has the system put its data on the disk; false when
// either refused.
bool file_sync(std::FILE* f);
// Puts the current folder's names on the disk, after renames in it.
void folder_sync();
