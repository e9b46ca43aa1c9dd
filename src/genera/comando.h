// ligar-calendario: a new championship with its whole calendar, from a list
// of teams, written as the program's own save writes it.
#pragma once

// The whole command; its result is the exit status: 0 written, 1 refused
// (nothing written), 2 a command line it cannot understand.
int ligar_calendario(int argc, char** argv);
