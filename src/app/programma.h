// The program as a whole: what the executables run.
#pragma once

// Brings the program's memory to the state of a fresh start, then runs the
// main routine. Returns only when the main routine returns.
int ligar_programma();
