// The printer port: a status byte with the PC's bits and a byte stream. Each
// use of the printing command is one job, begun and ended by the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

enum printer_status_bits {
    PRN_TIMEOUT = 0x01,
    PRN_IO_ERROR = 0x08,
    PRN_SELECTED = 0x10,
    PRN_OUT_OF_PAPER = 0x20,
    PRN_NOT_BUSY = 0x80,
};
constexpr int PRN_READY = PRN_SELECTED | PRN_NOT_BUSY;

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    virtual int status() = 0;
    virtual void begin_job() = 0;
    virtual void write(const char* bytes, std::size_t n) = 0;
    // Hands the job over; false when it could not be delivered.
    virtual bool end_job() = 0;
    // Why the last job failed, in a few plain words, or empty.
    virtual std::string last_error() const { return {}; }
};

// Keeps every byte in memory, with a status that tests set.
class CapturePrinter : public PrinterBackend {
public:
    int status() override { return status_; }
    void begin_job() override;
    void write(const char* bytes, std::size_t n) override;
    bool end_job() override;
    void set_status(int s) { status_ = s; }
    void set_fail_jobs(bool f) { fail_jobs_ = f; }
    const std::string& bytes() const { return bytes_; }
    int jobs() const { return jobs_; }
    void clear()
    {
        bytes_.clear();
        jobs_ = 0;
    }

private:
    int status_ = PRN_READY;
    bool fail_jobs_ = false;
    std::string bytes_;
    int jobs_ = 0;
};

}  // namespace plat

int printer_status();
void printer_begin_job();
void printer_write(const char* bytes, std::size_t n);
void printer_puts(const char* text);
void printer_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// False when the job could not be handed over to the printer.
bool printer_end_job();
// Why, as the backend puts it.
std::string printer_last_error();
