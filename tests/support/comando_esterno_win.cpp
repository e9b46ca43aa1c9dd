#include "support/comando_esterno.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/os_win.h"

namespace prova {

namespace {

// As the C runtime splits a command line back into its arguments.
std::string tra_virgolette(const std::string& a)
{
    if (!a.empty() && a.find_first_of(" \t\"") == std::string::npos)
        return a;
    std::string r = "\"";
    std::size_t barre = 0;
    for (char c : a) {
        if (c == '\\') {
            barre++;
            continue;
        }
        r.append(c == '"' ? barre * 2 + 1 : barre, '\\');
        barre = 0;
        r += c;
    }
    r.append(barre * 2, '\\');
    return r + "\"";
}

void leggi_tutto(HANDLE h, std::string* dove)
{
    char buf[4096];
    DWORD l = 0;
    while (::ReadFile(h, buf, sizeof buf, &l, nullptr) && l > 0)
        dove->append(buf, l);
    ::CloseHandle(h);
}

}  // namespace

EsitoComando esegui_comando(const std::string& programma, const std::vector<std::string>& argomenti,
                            const std::string& ingresso, long limite_file)
{
    // Windows has no limit on the size of a process's files to stand for a
    // full disk: the tests that need one are Linux's.
    if (limite_file >= 0) {
        ADD_FAILURE() << "a full disk cannot be simulated for a command on Windows";
        return {-1, "", ""};
    }
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE in_l, in_s, out_l, out_s, err_l, err_s;
    if (!::CreatePipe(&in_l, &in_s, &sa, 0) || !::CreatePipe(&out_l, &out_s, &sa, 0) ||
        !::CreatePipe(&err_l, &err_s, &sa, 0))
        std::abort();
    for (HANDLE h : {in_s, out_l, err_l})
        ::SetHandleInformation(h, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in_l;
    si.hStdOutput = out_s;
    si.hStdError = err_s;
    std::string riga = tra_virgolette(programma);
    for (const std::string& a : argomenti)
        riga += " " + tra_virgolette(a);
    std::wstring w;
    if (!plat::os::to_wide(riga, &w))
        std::abort();
    PROCESS_INFORMATION pi{};
    EsitoComando e{-1, "", ""};
    // Under a loaded Wine a process now and then fails to start at all; that
    // says nothing of the command, so it is tried again before giving up.
    bool avviato = false;
    DWORD errore = 0;
    for (int tentativo = 0; tentativo < 5 && !avviato; tentativo++) {
        if (tentativo > 0)
            ::Sleep(200 * tentativo);
        avviato = ::CreateProcessW(nullptr, w.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
        if (!avviato)
            errore = ::GetLastError();
    }
    for (HANDLE h : {in_l, out_s, err_s})
        ::CloseHandle(h);
    if (!avviato) {
        for (HANDLE h : {in_s, out_l, err_l})
            ::CloseHandle(h);
        e.stato = 127;
        e.errori = "the process could not be started (error " + std::to_string(errore) + ")";
        return e;
    }
    ::CloseHandle(pi.hThread);
    std::thread fuori(leggi_tutto, out_l, &e.uscita), errori(leggi_tutto, err_l, &e.errori);
    // A command that stops reading early closes its end: that is no failure here.
    std::size_t scritto = 0;
    while (scritto < ingresso.size()) {
        DWORD l = 0;
        DWORD quanto = static_cast<DWORD>(std::min<std::size_t>(ingresso.size() - scritto, 65536));
        if (!::WriteFile(in_s, ingresso.data() + scritto, quanto, &l, nullptr) || l == 0)
            break;
        scritto += l;
    }
    ::CloseHandle(in_s);
    fuori.join();
    errori.join();
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD stato = 0;
    ::GetExitCodeProcess(pi.hProcess, &stato);
    ::CloseHandle(pi.hProcess);
    e.stato = static_cast<int>(stato);
    return e;
}

}  // namespace prova
