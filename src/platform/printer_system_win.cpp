#include "platform/host_calls.h"

namespace plat {

namespace {

// Until the reports reach the system's printers: a printer that is never
// ready, so that every print says so, as an offline one does, and prints
// nothing as if it had worked.
class NoPrinter : public PrinterBackend {
public:
    int status() override { return PRN_NOT_BUSY; }
    void begin_job() override {}
    void write(const char*, std::size_t) override {}
    bool end_job() override { return false; }
    std::string last_error() const override { return "nessuna stampante"; }
};

}  // namespace

std::unique_ptr<PrinterBackend> make_system_printer() { return std::make_unique<NoPrinter>(); }

}  // namespace plat
