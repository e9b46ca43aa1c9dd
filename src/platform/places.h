// Places of the user's own that the program writes outside the folder of the
// championships.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

// The program's folder in one of the user's XDG base folders: $VARIABLE/ligar,
// else ~/BELOW_HOME/ligar; empty when neither can be named. On Windows the
// settings (XDG_CONFIG_HOME) go to %APPDATA%\Ligar, which follows the user
// from machine to machine, and the rest to %LOCALAPPDATA%\Ligar.
std::string user_folder(const char* variable, const char* below_home);

// Where a championship goes when its own folder cannot take it (a recovery
// at a logout in a read-only or full folder): $XDG_STATE_HOME/ligar, else
// ~/.local/state/ligar (on Windows %LOCALAPPDATA%\Ligar); empty when
// neither can be named. Not made here.
std::string state_folder();

// Moves into the state folder, made when missing, its path into where;
// leave_state_folder moves back to where the program was. False when it
// cannot be made or entered: the program stays where it was.
bool enter_state_folder(char* where, std::size_t size);
void leave_state_folder();

// Whether the state folder holds a recovery championship ("recupero*.cal"),
// its path into where.
bool recovery_in_state_folder(char* where, std::size_t size);

// A line on standard error for the user: the program's text (code page 437)
// and a path as the system has it, after it.
void say_on_stderr(const char* cp437_text, const char* path = "");

// Makes the folder and those above it that are missing, private to the user.
bool make_folders(const std::string& path);

// Where the program starts on a system with no launcher of ours to take it
// there (Windows): the folder LIGAR_CARTELLA names, else the user's
// Documents\Ligar, made on first use with the sample championship copied
// from the data folder; then entered, its path into where. False when it
// cannot be made or entered: the program stays where it was.
bool enter_championships_folder(std::string* where);

}  // namespace plat
