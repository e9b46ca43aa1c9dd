/*
 * Runs ligar_programma under the headless runner, which gets the command line.
 */
#include "app/programma.h"
#include "platform/headless/runner.h"

int main(int argc, char** argv) { return headless::runner_main(argc, argv, ligar_programma); }
