// Where the printer port's bytes go: a status byte with the PC's bits and one
// job at a time. The program's printing command speaks to one of these
// through the host, which chooses it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

enum printer_status_bits {
    PRN_TIMEOUT = 0x01,
    PRN_IO_ERROR = 0x08,
    PRN_SELECTED = 0x10,
    PRN_OUT_OF_PAPER = 0x20,
    PRN_NOT_BUSY = 0x80,
};
constexpr int PRN_READY = PRN_SELECTED | PRN_NOT_BUSY;

// The text of a job as a print queue gets it: UTF-8, every line end of the
// report (LF CR, CR LF, or either alone) one LF, form feeds kept so that
// pages break where the program asked.
std::string job_text(const std::string& cp437);

// The same text as pages for a printer that is drawn on, each page its lines:
// a new page at each form feed and after lines_per_page lines; a form feed
// on a page with nothing on it yet makes no empty page.
std::vector<std::vector<std::string>> job_pages(const std::string& utf8, int lines_per_page);

class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    virtual int status() = 0;
    // A look at the status that the program need not wait for: asked, then
    // its answer taken when it has come. A backend that answers at once, as
    // by default, answers in status_ask(); one that may take seconds asks
    // aside and wakes the host when the answer comes.
    virtual void status_ask() { answer_ = status(); }
    // The answer once it has come, waiting up to ms of real time for it.
    virtual bool status_answer(int* status, unsigned /*ms*/)
    {
        *status = answer_;
        return true;
    }
    // Gives up the look under way: its answer, if it comes, is never given.
    virtual void status_drop() {}
    virtual void begin_job() = 0;
    virtual void write(const char* bytes, std::size_t n) = 0;
    // Hands the job over; false when it could not be delivered.
    virtual bool end_job() = 0;
    // Why the last job failed, in a few plain words, or empty.
    virtual std::string last_error() const { return {}; }

private:
    int answer_ = 0;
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
