/*
 * Turns a report's bytes into text and pages, and passes the program's printer calls to the
 * backend held by the host. job_text comes before job_pages, which ends lines at LF alone and so
 * relies on the line ends being made uniform first. A job runs from printer_begin_job through the
 * writes to printer_end_job, and the backend is fetched from the host again at each call.
 */
#include "platform/printer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/timing.h"

namespace plat {

std::string job_text(const std::string& cp437)
{
    std::string lines;
    lines.reserve(cp437.size());
    for (std::size_t i = 0; i < cp437.size(); i++) {
        char c = cp437[i];
        if (c == '\n' || c == '\r') {
            lines.push_back('\n');
            // The reports end lines with both bytes, in either order.
            char other = c == '\n' ? '\r' : '\n';
            // Only a differing neighbour is swallowed, so CR LF CR LF gives two line ends and LF
            // LF keeps its blank line.
            if (i + 1 < cp437.size() && cp437[i + 1] == other)
                i++;
        } else {
            lines.push_back(c);
        }
    }
    return cp437_to_utf8(lines);
}

std::vector<std::vector<std::string>> job_pages(const std::string& utf8, int lines_per_page)
{
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    bool line_open = false;
    auto end_line = [&] {
        // The new page waits for a line to put on it: with two lines a page, "a\nb\n" stays one
        // page and a third line opens the second.
        if (static_cast<int>(pages.back().size()) == lines_per_page)
            pages.emplace_back();
        pages.back().push_back(line);
        line.clear();
        line_open = false;
    };
    for (char c : utf8) {
        if (c == '\n') {
            end_line();
        } else if (c == '\f') {
            if (line_open)
                end_line();
            // A sheet of paper is never spent on nothing.
            if (!pages.back().empty())
                pages.emplace_back();
        } else {
            line.push_back(c);
            line_open = true;
        }
    }
    if (line_open)
        end_line();
    // A closing form feed leaves an empty last page, dropped here; empty text still returns one
    // page without lines.
    if (pages.size() > 1 && pages.back().empty())
        pages.pop_back();
    return pages;
}

// Nothing is reset here, so bytes_ runs on from job to job until clear().
void CapturePrinter::begin_job() {}

void CapturePrinter::write(const char* bytes, std::size_t n) { bytes_.append(bytes, n); }

bool CapturePrinter::end_job()
{
    jobs_++;
    return !fail_jobs_;
}

}  // namespace plat

int printer_status() { return plat::host().printer().status(); }
void printer_status_ask() { plat::host().printer().status_ask(); }
void printer_status_drop() { plat::host().printer().status_drop(); }

bool printer_status_wait(bool or_key, int* status)
{
    plat::PrinterBackend& p = plat::host().printer();
    // Each pass lets the host keep the window alive and the keys coming (an
    // answer wakes it); a host whose waits take no real time waits for the
    // answer below.
    constexpr unsigned PASS_MS = 20;
    for (;;) {
        // Looking first without waiting lets an answer already there win over a waiting key.
        if (p.status_answer(status, 0))
            return true;
        if (or_key && kbhit())
            return false;
        if (or_key)
            delay_until_input(PASS_MS);
        else
            delay(PASS_MS);
        // A key that ended the delay returns at once, without up to 20 ms more in status_answer.
        if (or_key && kbhit())
            return false;
        if (p.status_answer(status, PASS_MS))
            return true;
    }
}
void printer_begin_job() { plat::host().printer().begin_job(); }
void printer_write(const char* bytes, std::size_t n) { plat::host().printer().write(bytes, n); }
void printer_puts(const char* text) { printer_write(text, std::strlen(text)); }

void printer_printf(const char* format, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    // vsnprintf returns the untruncated length, so a 3000-byte text is sent as its first 2047
    // bytes.
    if (n > 0)
        printer_write(buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1);
}

bool printer_end_job() { return plat::host().printer().end_job(); }
std::string printer_last_error() { return plat::host().printer().last_error(); }
