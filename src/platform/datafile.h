// Files that come with the program (the help text): looked for in the current
// folder first, then in the installed data folder, share/ligar beside the
// folder that holds the executable (on Windows that folder itself).
#pragma once

#include <cstdio>
#include <string>

namespace plat {
std::string installed_data_dir();
// Makes the program look for its data in another folder (empty: none at all).
void set_installed_data_dir(const std::string& dir);
void reset_installed_data_dir();
}  // namespace plat

// For reading, and only a plain file: a pipe or a device under the name
// would keep the program waiting for ever.
std::FILE* open_program_file(const char* name);
