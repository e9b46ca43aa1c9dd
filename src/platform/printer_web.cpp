#include <string>

#include "platform/host_calls.h"
#include "platform/printer.h"

// The page's side (ligar_file.js): the report's text given to the user as
// a file and to the browser's print; false when the page could not.
extern "C" int ligar_file_stampa(const char* utf8, int n);

namespace plat {

namespace {

// In a browser the printer is the page: always there, taking a job whole
// when it ends, as the text a print queue gets (UTF-8, a form feed where a
// page ends), which it hands the user as a file and prints with the
// browser's own print.
class WebPrinter : public PrinterBackend {
public:
    int status() override { return PRN_READY; }
    void begin_job() override
    {
        job_.clear();
        error_.clear();
    }
    void write(const char* bytes, std::size_t n) override { job_.append(bytes, n); }
    bool end_job() override
    {
        std::string text = job_text(job_);
        job_.clear();
        bool ok = ligar_file_stampa(text.data(), static_cast<int>(text.size())) != 0;
        error_ = ok ? "" : utf8_to_cp437("la pagina non ha potuto dare la stampa");
        return ok;
    }
    std::string last_error() const override { return error_; }

private:
    std::string job_;
    std::string error_;
};

}  // namespace

std::unique_ptr<PrinterBackend> make_system_printer() { return std::make_unique<WebPrinter>(); }

}  // namespace plat
