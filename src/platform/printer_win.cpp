/*
 * Sends a finished report to a printer, a file or a device on Windows, by one of two roads. The
 * default printer gets pages of text drawn with GDI on a device context; a target named in the
 * environment gets bytes, through the spooler if a queue opens under that name, else through an
 * overlapped write. Both classes collect the job in memory, empty it when it ends whether or not
 * it went out, and leave the reason for a failure in error_. The helpers make their messages in
 * UTF-8, turned to code page 437 as they are stored there.
 */
#include "platform/printer_win.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/cp437.h"
#include "platform/host_calls.h"
#include "platform/utf16.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <winspool.h>

namespace plat {

namespace {

// The system's own words for an error, on one line.
std::string system_says(DWORD err)
{
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system makes the buffer and stores its address through this
    // pointer, hence the cast; LocalFree gives it back. IGNORE_INSERTS leaves placeholders such as
    // %1 alone, for no arguments are passed.
    DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, err, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string s = n && text ? from_utf16(std::wstring(text, n)) : "errore " + std::to_string(err);
    ::LocalFree(text);
    // System messages end in a full stop and a line break: "Access is denied." and its CR LF
    // become "Access is denied", fit to stand inside a longer message.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.'))
        s.pop_back();
    return s;
}

std::wstring default_printer()
{
    // The first call has no buffer and only asks for the length, which stays 0 when there is no
    // default printer.
    DWORD n = 0;
    ::GetDefaultPrinterW(nullptr, &n);
    if (n == 0)
        return {};
    std::wstring name(n, L'\0');
    if (!::GetDefaultPrinterW(name.data(), &n))
        return {};
    // The count includes the closing zero: for a name of 5 letters n is 6, and the string is cut
    // back to 5.
    name.resize(n > 0 ? n - 1 : 0);
    return name;
}

struct Printer {
    HANDLE h = nullptr;
    explicit Printer(const std::wstring& name)
    {
        if (!::OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &h, nullptr))
            h = nullptr;
    }
    ~Printer()
    {
        if (h)
            ::ClosePrinter(h);
    }
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
};

// The queue's state in the printer port's bits, with the words the CUPS
// printer uses for the same states (UTF-8).
int queue_status(const std::wstring& name, std::string* error)
{
    std::string shown = from_utf16(name);
    Printer p(name);
    if (!p.h) {
        *error = "la stampante " + shown + " non risponde";
        return PRN_TIMEOUT;
    }
    DWORD n = 0;
    ::GetPrinterW(p.h, 2, nullptr, 0, &n);
    // The record's strings lie behind it in the same buffer, so its size varies and is asked
    // first, and info is good only while buf lives. A size of 0 means the question itself failed.
    std::vector<unsigned char> buf(n ? n : 1);
    if (!n || !::GetPrinterW(p.h, 2, buf.data(), n, &n)) {
        *error = "la stampante " + shown + " non risponde";
        return PRN_TIMEOUT;
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buf.data());
    DWORD st = info->Status;
    // Several bits can be set at once and the first test that matches wins: a paused queue that is
    // also out of paper is reported as stopped.
    if (st & (PRINTER_STATUS_PENDING_DELETION | PRINTER_STATUS_NOT_AVAILABLE)) {
        *error = "la stampante " + shown + " non accetta lavori";
        return PRN_NOT_BUSY | PRN_SELECTED | PRN_IO_ERROR;
    }
    // Paused, or switched off line: the desktop's printer stopped.
    if ((st & (PRINTER_STATUS_PAUSED | PRINTER_STATUS_OFFLINE)) ||
        (info->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE)) {
        *error = "la stampante " + shown + " \xC3\xA8 ferma";
        return PRN_NOT_BUSY;
    }
    if (st & PRINTER_STATUS_PAPER_OUT) {
        *error = "la stampante " + shown + " \xC3\xA8 senza carta";
        return PRN_NOT_BUSY | PRN_SELECTED | PRN_OUT_OF_PAPER;
    }
    if (st & PRINTER_STATUS_ERROR) {
        *error = "la stampante " + shown + " \xC3\xA8 in errore";
        return PRN_NOT_BUSY | PRN_SELECTED | PRN_IO_ERROR;
    }
    error->clear();
    return PRN_READY;
}

// The lines of the classic continuous form, which the reports are laid out for.
constexpr int COLUMNS = 80, LINES = 66;

struct Dc {
    HDC dc;
    explicit Dc(const std::wstring& printer) : dc(::CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, nullptr)) {}
    ~Dc()
    {
        if (dc)
            ::DeleteDC(dc);
    }
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;
};

// Every page drawn, or the reason it was not: a job cut short is taken back.
bool draw_pages(HDC dc, const std::vector<std::vector<std::string>>& pages, std::string* error)
{
    int width = ::GetDeviceCaps(dc, HORZRES), height = ::GetDeviceCaps(dc, VERTRES);
    // Whole cells in device units: an area of 4800 by 6600 gives cells of 60 by 100, so the last
    // line, 65, starts at 6500 and ends at 6600. The division rounds down, so the grid cannot run
    // past the page.
    int cell_w = width / COLUMNS, cell_h = height / LINES;
    if (cell_w <= 0 || cell_h <= 0) {
        *error = "la stampante non ha una pagina";
        return false;
    }
    // A positive height is that of the whole cell, so it matches the step between lines. If the
    // font cannot be made, drawing goes on in the device's own.
    HFONT font =
        ::CreateFontW(cell_h, cell_w, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = L"Ligar";
    if (::StartDocW(dc, &doc) <= 0) {
        *error = "lavoro rifiutato: " + system_says(::GetLastError());
        if (font)
            ::DeleteObject(font);
        return false;
    }
    bool ok = true;
    for (const auto& page : pages) {
        ok = ::StartPage(dc) > 0;
        // Each page begins with the device's own state: the font is chosen again.
        HGDIOBJ before = font ? ::SelectObject(dc, font) : nullptr;
        ::SetBkMode(dc, TRANSPARENT);
        for (std::size_t i = 0; ok && i < page.size(); i++) {
            std::wstring w = to_utf16(page[i]);
            // The height on the page comes from the index, so an empty line draws nothing and
            // still takes its place.
            ok = w.empty() || ::TextOutW(dc, 0, static_cast<int>(i) * cell_h, w.c_str(), static_cast<int>(w.size()));
        }
        // A font must not be deleted while it is selected, so the old one goes back here, also
        // when a line has failed.
        if (before)
            ::SelectObject(dc, before);
        ok = ok && ::EndPage(dc) > 0;
        if (!ok)
            break;
    }
    if (ok)
        ok = ::EndDoc(dc) > 0;
    // The message is made first, for AbortDoc may change the last error.
    if (!ok) {
        *error = "invio non riuscito: " + system_says(::GetLastError());
        ::AbortDoc(dc);
    }
    if (font)
        ::DeleteObject(font);
    return ok;
}

// A named queue that exists, as opposed to a file or a device.
bool is_queue(const std::wstring& name)
{
    Printer p(name);
    return p.h != nullptr;
}

bool raw_job(const std::wstring& name, const std::string& bytes, std::string* error)
{
    Printer p(name);
    if (!p.h) {
        *error = "la stampante " + from_utf16(name) + " non risponde";
        return false;
    }
    DOC_INFO_1W doc{};
    doc.pDocName = const_cast<wchar_t*>(L"Ligar");
    doc.pDatatype = const_cast<wchar_t*>(L"RAW");
    if (::StartDocPrinterW(p.h, 1, reinterpret_cast<BYTE*>(&doc)) == 0) {
        *error = "lavoro rifiutato: " + system_says(::GetLastError());
        return false;
    }
    DWORD written = 0;
    // The chain stops at the first step that fails, and a short write is a failure too: 900 bytes
    // taken out of 1000 abort the job.
    bool ok = ::StartPagePrinter(p.h) &&
              ::WritePrinter(p.h, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), &written) &&
              written == bytes.size() && ::EndPagePrinter(p.h);
    if (!ok) {
        *error = "invio non riuscito: " + system_says(::GetLastError());
        ::AbortPrinter(p.h);
        return false;
    }
    if (!::EndDocPrinter(p.h)) {
        *error = "invio non riuscito: " + system_says(::GetLastError());
        return false;
    }
    return true;
}

std::string why_not_written(DWORD err)
{
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "non esiste";
    case ERROR_ACCESS_DENIED: return "accesso negato";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "carta esaurita o spazio finito";
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY: return "occupata";
    case ERROR_SEM_TIMEOUT: return "non risponde";
    default: return system_says(err);
    }
}

// The whole of it by the deadline, or ERROR_SEM_TIMEOUT: a device that never
// takes the bytes (a printer switched off on its port) must not keep the
// program waiting.
bool write_by(HANDLE h, const std::string& bytes, DWORD deadline_ms, DWORD* err)
{
    // The system uses o, its event and the bytes until the write has ended, so no path may return
    // while it is pending.
    OVERLAPPED o{};
    // At the end of a file, after the jobs before; a device has no end.
    o.Offset = o.OffsetHigh = 0xFFFFFFFF;
    o.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!o.hEvent) {
        *err = ::GetLastError();
        return false;
    }
    DWORD written = 0;
    bool ok = ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &o) != 0;
    if (!ok && ::GetLastError() == ERROR_IO_PENDING) {
        // Cancelling only asks. The GetOverlappedResult after it waits until the write is truly
        // over, and only then may the event and o go.
        if (::WaitForSingleObject(o.hEvent, deadline_ms) != WAIT_OBJECT_0) {
            ::CancelIoEx(h, &o);
            ::GetOverlappedResult(h, &o, &written, TRUE);
            ::CloseHandle(o.hEvent);
            *err = ERROR_SEM_TIMEOUT;
            return false;
        }
        ok = true;
    }
    ok = ok && ::GetOverlappedResult(h, &o, &written, TRUE) && written == bytes.size();
    *err = ok ? 0 : ::GetLastError();
    ::CloseHandle(o.hEvent);
    return ok;
}

// A file gets the text a print queue gets, after the jobs before it; a
// device the program's own bytes, abandoned when it has not taken them
// within 10 s, as on Linux.
bool file_job(const std::string& path, const std::string& cp437, std::string* error)
{
    // The append right alone puts writes at the end of a file. Sharing for reading only refuses a
    // second writer, who is told "occupata"; the overlapped flag is what lets write_by stop
    // waiting.
    HANDLE h = ::CreateFileW(to_utf16(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = path + ": " + why_not_written(::GetLastError());
        return false;
    }
    std::string bytes = ::GetFileType(h) == FILE_TYPE_DISK ? job_text(cp437) : cp437;
    DWORD err = 0;
    bool ok = write_by(h, bytes, 10000, &err);
    // A failed close spoils the job only if the write went well; otherwise the earlier error is
    // kept.
    if (!::CloseHandle(h) && ok) {
        ok = false;
        err = ::GetLastError();
    }
    if (!ok)
        *error = path + ": " + why_not_written(err);
    return ok;
}

}  // namespace

int GdiPrinter::status()
{
    std::wstring name = default_printer();
    if (name.empty()) {
        error_ = "nessuna stampante predefinita";
        return PRN_NOT_BUSY | PRN_IO_ERROR;
    }
    std::string e;
    int s = queue_status(name, &e);
    error_ = utf8_to_cp437(e);
    return s;
}

bool GdiPrinter::end_job()
{
    // The text is taken before the job is emptied; a failed job is not kept for another try.
    std::string text = job_text(job_);
    job_.clear();
    error_.clear();
    std::string e;
    // The printer may have changed since the program checked it.
    std::wstring name = default_printer();
    bool ok = !name.empty() && queue_status(name, &e) == PRN_READY;
    if (name.empty())
        e = "nessuna stampante predefinita";
    if (ok) {
        Dc dc(name);
        if (!dc.dc) {
            e = "lavoro rifiutato: " + system_says(::GetLastError());
            ok = false;
        } else {
            ok = draw_pages(dc.dc, job_pages(text, LINES), &e);
        }
    }
    if (!ok)
        error_ = utf8_to_cp437(e);
    return ok;
}

int NamedPrinter::status()
{
    std::wstring w = to_utf16(name_);
    std::string e;
    int s = PRN_READY;
    if (is_queue(w)) {
        s = queue_status(w, &e);
    } else {
        // A file is ready when it can be opened, or made, for writing.
        HANDLE h = ::CreateFileW(w.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD err = h == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
        // OPEN_EXISTING makes this probe leave no file behind. A missing file still counts as
        // ready, for file_job opens with OPEN_ALWAYS and makes it; a missing folder is
        // ERROR_PATH_NOT_FOUND and is reported.
        if (err && err != ERROR_FILE_NOT_FOUND) {
            e = name_ + ": " + why_not_written(err);
            s = PRN_NOT_BUSY | PRN_IO_ERROR;
        }
    }
    error_ = utf8_to_cp437(e);
    return s;
}

bool NamedPrinter::end_job()
{
    std::string e;
    std::wstring w = to_utf16(name_);
    // A queue wins over a file of the same name. It gets job_ untouched, while file_job chooses
    // the form by the kind of handle it opened.
    bool ok = is_queue(w) ? raw_job(w, job_, &e) : file_job(name_, job_, &e);
    job_.clear();
    error_ = ok ? std::string() : utf8_to_cp437(e);
    return ok;
}

std::unique_ptr<PrinterBackend> make_system_printer()
{
    // Set but empty counts as not set, and leads to the default printer.
    const wchar_t* named = ::_wgetenv(L"LIGAR_STAMPANTE");
    if (named && *named)
        return std::make_unique<NamedPrinter>(from_utf16(named));
    return std::make_unique<GdiPrinter>();
}

}  // namespace plat
