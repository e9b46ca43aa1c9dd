/*
 * Passes the program's printing calls to the host's printer backend, and gives the in-memory
 * printer its job handling, where the bytes of successive jobs run together until cleared.
 */
#include "platform/printer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/host.h"

namespace plat {

void CapturePrinter::begin_job() {}

void CapturePrinter::write(const char* bytes, std::size_t n) { bytes_.append(bytes, n); }

bool CapturePrinter::end_job()
{
    jobs_++;
    return !fail_jobs_;
}

}  // namespace plat

int printer_status() { return plat::host().printer().status(); }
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
    // vsnprintf returns the full length even when it cuts the text: for 3000 characters, 2047 are
    // sent. An error or an empty result sends nothing.
    if (n > 0)
        printer_write(buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1);
}

bool printer_end_job() { return plat::host().printer().end_job(); }
std::string printer_last_error() { return plat::host().printer().last_error(); }
