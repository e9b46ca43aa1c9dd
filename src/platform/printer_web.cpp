#include <cstdlib>

#include "platform/host_calls.h"
#include "platform/printer_device.h"

namespace plat {

// In a browser a report is a file the page hands the user (printed from
// there, or by the browser's own print): the device printer writes it into
// the page's folder, which the host gives away when the job ends.
std::unique_ptr<PrinterBackend> make_system_printer()
{
    const char* device = std::getenv("LIGAR_STAMPANTE");
    return std::make_unique<DevicePrinter>(device && *device ? device : "/tmp/stampa.txt");
}

}  // namespace plat
