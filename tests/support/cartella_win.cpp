/*
 * Changes the environment, makes fresh temporary folders and runs a child process that holds the
 * folder's lock. Two pipes join test and child: the child's first output byte ends the
 * constructor's wait, and closing the child's input in lascia() tells it to finish. A failed setup
 * aborts the test process.
 */
#include "support/cartella.h"

#include <windows.h>

#include <cstdlib>

#include "platform/os_file.h"
#include "platform/os_win.h"
#include "platform/replace.h"

namespace prova {

void imposta_ambiente(const char* nome, const char* valore)
{
    _putenv_s(nome, valore);
    _tzset();
}

void togli_ambiente(const char* nome)
{
    _putenv_s(nome, "");
    _tzset();
}

std::string cartella_nuova()
{
    wchar_t t[MAX_PATH + 1];
    DWORD n = ::GetTempPathW(MAX_PATH + 1, t);
    std::string radice;
    if (n == 0 || !plat::os::to_utf8(std::wstring(t, n), &radice))
        std::abort();
    // When a folder cannot be made, another random name is tried, up to 100 times.
    for (int i = 0; i < 100; i++) {
        std::string p = radice + "ligar-prova-" + plat::random_suffix();
        if (plat::os::make_folder(p.c_str()))
            return p;
    }
    std::abort();
}

AltraCopia::AltraCopia()
{
    // The copy's standard input is a pipe whose only writer is this test.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE leggi_in, scrivi_in, leggi_out, scrivi_out;
    if (!::CreatePipe(&leggi_in, &scrivi_in, &sa, 0) || !::CreatePipe(&leggi_out, &scrivi_out, &sa, 0))
        std::abort();
    ::SetHandleInformation(scrivi_in, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(leggi_out, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = leggi_in;
    si.hStdOutput = scrivi_out;
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    // CreateProcessW may write into its command line, so it gets a mutable buffer; the quotes keep
    // a path with spaces whole.
    std::wstring riga;
    if (!plat::os::to_wide(std::string("\"") + LIGAR_ALTRA_COPIA + "\"", &riga))
        std::abort();
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, riga.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        std::abort();
    ::CloseHandle(pi.hThread);
    ::CloseHandle(leggi_in);
    ::CloseHandle(scrivi_out);
    // Held once the other copy says so; a copy that could not take it ends.
    char x;
    DWORD letti = 0;
    // The test's copy of the write end is closed by now, so a child that exits early breaks the
    // pipe and the read fails instead of waiting forever.
    if (!::ReadFile(leggi_out, &x, 1, &letti, nullptr) || letti != 1)
        std::abort();
    ::CloseHandle(leggi_out);
    pid_ = reinterpret_cast<std::intptr_t>(pi.hProcess);
    lascia_ = reinterpret_cast<std::intptr_t>(scrivi_in);
}

void AltraCopia::lascia()
{
    if (pid_ < 0)
        return;
    ::CloseHandle(reinterpret_cast<HANDLE>(lascia_));
    ::WaitForSingleObject(reinterpret_cast<HANDLE>(pid_), INFINITE);
    ::CloseHandle(reinterpret_cast<HANDLE>(pid_));
    // Makes a second call, such as the destructor's after an explicit one, do nothing.
    pid_ = -1;
}

}  // namespace prova
