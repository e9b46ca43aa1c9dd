// Places of the user's own that the program writes outside the folder of the
// championships.
#pragma once

#include <string>

namespace plat {

// Where a championship goes when its own folder cannot take it (a recovery
// at a logout in a read-only or full folder): $XDG_STATE_HOME/ligar, else
// ~/.local/state/ligar; empty when neither can be named. Not made here.
std::string state_folder();

// Makes the folder and those above it that are missing, private to the user.
bool make_folders(const std::string& path);

}  // namespace plat
