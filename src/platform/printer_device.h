// A printer reached as a device or a file, such as a parallel or USB port
// or a file to collect the reports in.
#pragma once

#include <string>

#include "platform/printer.h"

namespace plat {

// The whole job goes out at once when it ends. A device or a pipe gets the
// bytes exactly as the program wrote them (code page 437); a regular file
// gets the text a print queue gets (UTF-8, one LF a line end), each job
// after the ones before it.
class DevicePrinter : public PrinterBackend {
public:
    // A job that the device has not taken within timeout_ms is abandoned.
    explicit DevicePrinter(std::string path, int timeout_ms = 10000);
    ~DevicePrinter() override;
    DevicePrinter(const DevicePrinter&) = delete;
    DevicePrinter& operator=(const DevicePrinter&) = delete;
    // Ready when the device or file can be opened for writing; a file that
    // does not exist yet is ready when it can be made.
    int status() override;
    void begin_job() override;
    void write(const char* bytes, std::size_t n) override;
    bool end_job() override;
    // In code page 437, ready for the screen.
    std::string last_error() const override { return error_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int timeout_ms_;
    std::string job_;
    std::string error_;
    // A pipe found ready stays open until its job: closing it would tell the
    // program reading it that the output had ended.
    int held_fd_ = -1;
    void release_held();
};

}  // namespace plat
