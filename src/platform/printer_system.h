// The printer of the real program, chosen once at start-up.
#pragma once

#include <memory>

#include "platform/printer.h"

namespace plat {

// The device or file named by LIGAR_STAMPANTE when it is set, otherwise the
// default CUPS destination.
std::unique_ptr<PrinterBackend> make_system_printer();

}  // namespace plat
