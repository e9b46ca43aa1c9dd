// The user's places on Windows: its known folders, and paths spoken in
// UTF-16 at every call, whatever the folders' names hold ("Łódź").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/datafile.h"
#include "platform/places.h"
#include "platform/utf16.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

namespace plat {

namespace {

// Takes "C:\x", "C:/x" and "\\server\share". "C:x" and "\x" are refused, since they depend on the
// current folder or drive.
bool absolute(const std::wstring& p)
{
    return (p.size() >= 3 && p[1] == L':' && (p[2] == L'\\' || p[2] == L'/')) ||
           (p.size() >= 2 && (p[0] == L'\\' || p[0] == L'/') && p[0] == p[1]);
}

std::string environment(const wchar_t* name)
{
    // Read as UTF-16, so a name outside the process's code page arrives intact. A variable set to
    // nothing counts as unset.
    const wchar_t* v = ::_wgetenv(name);
    return v && *v ? from_utf16(v) : std::string();
}

std::string known_folder(REFKNOWNFOLDERID id)
{
    // The system allocates this string and the caller must free it, even after a failure;
    // CoTaskMemFree accepts null.
    PWSTR p = nullptr;
    std::string r;
    if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &p) == S_OK && p)
        r = from_utf16(p);
    ::CoTaskMemFree(p);
    return r;
}

// The variable the user's profile sets, where it names a whole path, else
// the known folder itself.
std::string profile_folder(const wchar_t* variable, REFKNOWNFOLDERID id)
{
    std::string v = environment(variable);
    if (!v.empty() && absolute(to_utf16(v)))
        return v;
    return known_folder(id);
}

bool is_folder(const std::string& path)
{
    DWORD a = ::GetFileAttributesW(to_utf16(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out
    // first.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::string& path) { return ::GetFileAttributesW(to_utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool enter(const std::string& folder) { return ::SetCurrentDirectoryW(to_utf16(folder).c_str()) != 0; }

std::string current_folder()
{
    // Asked with no buffer, the call gives the size with the closing NUL; the second call gives
    // the length without it. For "C:\Ligar" that is 9, then 8, and the resize drops the spare
    // character.
    DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring w(n, L'\0');
    n = ::GetCurrentDirectoryW(n, w.data());
    w.resize(n);
    return from_utf16(w);
}

bool ends_with_cal(const std::wstring& name)
{
    // The size test comes first, since a shorter name would put the pointer before its start.
    return name.size() >= 4 && ::_wcsicmp(name.c_str() + name.size() - 4, L".cal") == 0;
}

// The sample's files into a new folder of championships; never over a
// file already there.
void copy_sample(const std::string& folder)
{
    std::string sample = installed_data_dir() + "\\esempio";
    WIN32_FIND_DATAW f;
    HANDLE h = ::FindFirstFileW(to_utf16(sample + "\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        // Subfolders and links are left out. In a do loop, continue still runs the condition, so
        // the search moves on to the next file.
        if (f.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        std::string name = from_utf16(f.cFileName);
        ::CopyFileW(to_utf16(sample + "\\" + name).c_str(), to_utf16(folder + "\\" + name).c_str(), TRUE);
    } while (::FindNextFileW(h, &f));
    ::FindClose(h);
}

// Where leave_state_folder returns to; empty when the state folder was not entered.
std::string folder_before;

}  // namespace

std::string user_folder(const char* variable, const char* /*below_home*/)
{
    // Only this variable leads to the roaming folder; any other name gets the local one.
    bool settings = std::strcmp(variable, "XDG_CONFIG_HOME") == 0;
    std::string base = settings ? profile_folder(L"APPDATA", FOLDERID_RoamingAppData)
                                : profile_folder(L"LOCALAPPDATA", FOLDERID_LocalAppData);
    return base.empty() ? std::string() : base + "\\Ligar";
}

bool make_folders(const std::string& path)
{
    if (path.empty())
        return false;
    // Creation also fails when the folder is already there, which is_folder turns into success; a
    // plain file of that name stays a failure.
    if (::CreateDirectoryW(to_utf16(path).c_str(), nullptr) || is_folder(path))
        return true;
    if (::GetLastError() != ERROR_PATH_NOT_FOUND)
        return false;
    // For "C:\a\b" the last separator is at 4 and the parent "C:\a" is tried; for "C:\a" it is at
    // 2, and the climb ends.
    std::size_t slash = path.find_last_of("\\/");
    // A drive's root or a share's is never made.
    if (slash == std::string::npos || slash < 3 || !make_folders(path.substr(0, slash)))
        return false;
    // The parent exists by now, so this is the real attempt; is_folder covers one made by another
    // process in between.
    return ::CreateDirectoryW(to_utf16(path).c_str(), nullptr) || is_folder(path);
}

bool enter_state_folder(char* where, std::size_t size)
{
    std::string folder = state_folder();
    if (folder.empty() || !make_folders(folder))
        return false;
    // Read before entering, since afterwards the old folder is no longer known. It is stored only
    // once the move has succeeded, so a failed entry leaves nothing to undo.
    std::string before = current_folder();
    if (before.empty() || !enter(folder))
        return false;
    folder_before = before;
    std::snprintf(where, size, "%s", folder.c_str());
    return true;
}

void leave_state_folder()
{
    // A call without an entry before it, or a second one in a row, changes nothing.
    if (folder_before.empty())
        return;
    enter(folder_before);
    folder_before.clear();
}

bool recovery_in_state_folder(char* where, std::size_t size)
{
    std::string folder = state_folder();
    if (folder.empty())
        return false;
    // The pattern alone would also find "recupero.calx" by its short name.
    WIN32_FIND_DATAW f;
    HANDLE h = ::FindFirstFileW(to_utf16(folder + "\\recupero*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    do {
        std::wstring name = f.cFileName;
        // The search ignores case but compare does not: "RECUPERO.CAL" is found and refused,
        // "recupero.CAL" accepted. The 12 is the prefix's 8 letters plus the suffix's 4.
        found = found || (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name.compare(0, 8, L"recupero") == 0 &&
                          name.size() >= 12 && ends_with_cal(name));
    } while (!found && ::FindNextFileW(h, &f));
    ::FindClose(h);
    if (found)
        std::snprintf(where, size, "%s", folder.c_str());
    return found;
}

bool enter_championships_folder(std::string* where)
{
    std::string folder = environment(L"LIGAR_CARTELLA");
    if (folder.empty()) {
        // Asked of the system, because the user can move Documents away from the profile.
        std::string documents = known_folder(FOLDERID_Documents);
        if (documents.empty())
            return false;
        folder = documents + "\\Ligar";
    }
    // The sample goes only into a folder made here, so one the user has emptied stays empty.
    if (!exists(folder)) {
        if (!make_folders(folder))
            return false;
        copy_sample(folder);
    }
    // A plain file of that name passes exists and is turned down here.
    if (!enter(folder))
        return false;
    *where = folder;
    return true;
}

}  // namespace plat
