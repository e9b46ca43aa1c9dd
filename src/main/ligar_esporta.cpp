/*
 * Runs ligar_esporta after the start-up calls, which may replace argc and argv.
 */
#include "esporta/esporta.h"
#include "platform/os_file.h"
#include "platform/quit.h"

int main(int argc, char** argv)
{
    plat::os::command_start(&argc, &argv);
    plat::end_commands_as_signals_do();
    return ligar_esporta(argc, argv);
}
