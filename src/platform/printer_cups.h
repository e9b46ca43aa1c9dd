// The printer as the desktop has it: the default CUPS destination.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace plat {

// Every request goes over a connection of our own with a time limit: the
// library's shared connection waits for minutes on a server that never
// answers, and the program would seem dead all that time.
class CupsPrinter : public PrinterBackend {
public:
    explicit CupsPrinter(int timeout_ms = 3000);
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;
    // Ready when a default destination exists, accepts jobs and is not stopped.
    int status() override;
    // The same look, aside: a server that takes its time holds nobody.
    void status_ask() override;
    bool status_answer(int* status, unsigned ms) override;
    void status_drop() override;
    void begin_job() override;
    void write(const char* bytes, std::size_t n) override;
    // The whole job goes to the destination in one request, as plain text.
    bool end_job() override;
    // In code page 437, ready for the screen.
    std::string last_error() const override { return error_; }

private:
    int timeout_ms_;
    std::string job_;  // code page 437, as the program wrote it
    std::string error_;
    struct Look;
    std::shared_ptr<Look> look_;
    // Given up, with their connections cut, and not yet over.
    std::vector<std::shared_ptr<Look>> dropped_;
};

}  // namespace plat
