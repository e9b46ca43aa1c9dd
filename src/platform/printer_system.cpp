/*
 * Builds one of two printer backends from the environment.
 */
#include <cstdlib>

#include "platform/host_calls.h"
#include "platform/printer_cups.h"
#include "platform/printer_device.h"

namespace plat {

std::unique_ptr<PrinterBackend> make_system_printer()
{
    const char* device = std::getenv("LIGAR_STAMPANTE");
    // A variable set but empty counts as unset.
    if (device && *device)
        return std::make_unique<DevicePrinter>(device);
    return std::make_unique<CupsPrinter>();
}

}  // namespace plat
