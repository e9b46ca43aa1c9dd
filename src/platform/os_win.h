// What every Windows file of the platform needs at the system's border:
// names are UTF-8 inside the program and UTF-16 at every call of the
// system, and a system error is told as the POSIX error that means it.
#pragma once

#include <string>

namespace plat::os {

// False for bytes that are not UTF-8 (or a name with a NUL inside).
bool to_wide(const std::string& utf8, std::wstring* out);
bool to_utf8(const std::wstring& wide, std::string* out);
// The errno for a GetLastError() code.
int errno_of(unsigned long win_error);

// For the tests of a save cut short: from now on, the k-th call of the file
// seam ends the process at once (kill) or fails with EIO; disarm_faults()
// says how many calls there were.
void arm_faults(long k, bool kill);
long disarm_faults();

}  // namespace plat::os
