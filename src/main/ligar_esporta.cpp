/*
 * Hands the command line to ligar_esporta, whose result becomes the exit status.
 */
#include "esporta/esporta.h"

int main(int argc, char** argv) { return ligar_esporta(argc, argv); }
