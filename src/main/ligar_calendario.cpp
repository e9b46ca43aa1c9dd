/*
 * Hands the command line to ligar_calendario, whose result becomes the exit status.
 */
#include "genera/comando.h"

int main(int argc, char** argv) { return ligar_calendario(argc, argv); }
