// The printers of Windows: the default one, on which the reports are drawn
// as text page by page; or, named by LIGAR_STAMPANTE, a printer that takes
// the program's own bytes as they are (a printer of the old kind, RAW), a
// file that collects the reports, or a device.
#pragma once

#include <string>

#include "platform/printer.h"

namespace plat {

// A job kept whole until it ends, as the program wrote it (code page 437),
// with the reason the last one failed, in code page 437, ready for the screen.
class WholeJobPrinter : public PrinterBackend {
public:
    void begin_job() override { job_.clear(); }
    void write(const char* bytes, std::size_t n) override { job_.append(bytes, n); }
    std::string last_error() const override { return error_; }

protected:
    std::string job_;
    std::string error_;
};

// The default printer through the spooler: each line drawn in a fixed-pitch
// font sized so that 80 columns and 66 lines fill the page's printable area.
class GdiPrinter : public WholeJobPrinter {
public:
    // Ready when a default printer exists and is neither paused nor off line.
    int status() override;
    bool end_job() override;
};

// A printer queue named by its name, given the job's bytes exactly as the
// program wrote them (code page 437), or a file (the text a print queue
// gets, after the jobs before it) or a device (the bytes as they are).
class NamedPrinter : public WholeJobPrinter {
public:
    explicit NamedPrinter(std::string name) : name_(std::move(name)) {}
    int status() override;
    bool end_job() override;

private:
    std::string name_;
};

}  // namespace plat
