/*
 * Searches the current folder by wildcard and translates file names between the program's code
 * page 437 and their spelling on disk. findfirst takes a sorted snapshot of the matching names
 * into a shared slot, and findnext steps through it by the id and index kept in the caller's
 * dir_search. The listing and lookup functions in plat run on that pair and pass each name found
 * through program_name. The slots and the id counter are plain globals without a lock, so searches
 * must not run on several threads at once.
 */
#include "platform/dir.h"

#include "platform/cp437.h"
#include "platform/os_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

// A few searches may be open at once; the oldest is forgotten first.
constexpr int SLOTS = 8;
// A search uses the slot of its id modulo SLOTS: id 8 takes over the slot of id 0, so a search
// must be finished before eight newer ones have begun.
std::vector<std::string> results[SLOTS];
int next_id = 0;

// Compares bytes without regard to case; '?' takes exactly one byte. A '*' tries each remaining
// tail of the name, the empty one included, so "a*" matches "a", and "*.c" matches "a.c" once the
// tail is ".c".
bool match(const char* p, const char* n)
{
    for (; *p; p++, n++) {
        if (*p == '*') {
            for (const char* rest = n;; rest++) {
                if (match(p + 1, rest))
                    return true;
                if (!*rest)
                    return false;
            }
        }
        if (!*n)
            return false;
        if (*p != '?' && std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*n)))
            return false;
    }
    return *n == '\0';
}

bool fill(dir_search* r)
{
    const auto& v = results[r->id_ % SLOTS];
    if (r->index_ >= static_cast<int>(v.size()))
        return false;
    // strncpy adds no terminator when it fills its count, hence the next line. Nothing is really
    // cut, as findfirst leaves out names that would not fit.
    std::strncpy(r->name, v[static_cast<size_t>(r->index_)].c_str(), DIR_NAME_MAX - 1);
    r->name[DIR_NAME_MAX - 1] = '\0';
    return true;
}

}  // namespace

int findfirst(const char* pattern, dir_search* r)
{
    r->id_ = next_id++;
    r->index_ = 0;
    r->name[0] = '\0';
    auto& v = results[r->id_ % SLOTS];
    // Emptied before the folder is read, so that after a failure findnext finds nothing either,
    // rather than an earlier search's names.
    v.clear();
    std::vector<std::string> all;
    if (!plat::os::folder_names(".", &all))
        return -1;
    for (const std::string& e : all) {
        const char* n = e.c_str();
        if (n[0] == '.' || e.size() >= DIR_NAME_MAX)
            continue;
        plat::os::Info st;
        if (!plat::os::lookup(n, true, &st) || st.kind != plat::os::Kind::Regular)
            continue;
        if (match(pattern, n))
            v.push_back(e);
    }
    // Byte order makes the result independent of the order in which the folder gives its names.
    std::sort(v.begin(), v.end());
    return fill(r) ? 0 : -1;
}

int findnext(dir_search* r)
{
    r->index_++;
    return fill(r) ? 0 : -1;
}

namespace plat {
bool pattern_matches(const char* pattern, const char* name) { return match(pattern, name); }

// The UTF-8 form can be up to three times as long as the name. When it does not fit, a cut text is
// still written and the result is false.
bool disk_name(const char* name, char* disk, std::size_t cap)
{
    std::string d = cp437_to_utf8(name);
    if (cap == 0)
        return false;
    std::snprintf(disk, cap, "%s", d.c_str());
    return d.size() < cap;
}

bool program_name(const char* disk, char* name, std::size_t cap, bool* old_spelling)
{
    std::string d(disk);
    // A name that is not valid UTF-8 throughout counts as the old spelling, its bytes already
    // being code page 437. Plain ASCII is valid UTF-8 and so never counts as old.
    bool utf8 = true;
    for (std::size_t i = 0; i < d.size() && utf8;) {
        char32_t cp = 0;
        int l = utf8_decode(d.data() + i, d.size() - i, &cp);
        utf8 = l > 0;
        i += static_cast<std::size_t>(l);
    }
    std::string shown = utf8 ? utf8_to_cp437(d) : d;
    // The round trip refuses names that code page 437 cannot hold: a euro sign becomes '?', which
    // does not convert back to the same name.
    if ((utf8 && cp437_to_utf8(shown) != d) || cap == 0)
        return false;
    std::snprintf(name, cap, "%s", shown.c_str());
    if (old_spelling)
        *old_spelling = !utf8;
    return shown.size() < cap;
}

int list_program_names(const char* pattern, char* names, std::size_t cap, int max)
{
    // Keyed by the UTF-8 name, which sorts by code point and merges the two spellings of one name
    // into a single entry.
    std::map<std::string, std::string> found;
    dir_search r;
    for (int e = findfirst(pattern, &r); e == 0; e = findnext(&r)) {
        char name[DIR_NAME_MAX];
        const char* dot = std::strrchr(r.name, '.');
        if (!dot || !program_name(r.name, name, sizeof name))
            continue;
        std::size_t base = std::strlen(name) - std::strlen(dot);
        if (base == 0 || base >= cap)
            continue;
        name[base] = '\0';
        found.emplace(cp437_to_utf8(name), name);
    }
    // The limit applies after sorting, so the first names in order are kept. Each takes a row of
    // cap bytes in the flat array.
    int n = 0;
    for (auto it = found.begin(); it != found.end() && n < max; ++it, n++)
        std::snprintf(names + static_cast<std::size_t>(n) * cap, cap, "%s", it->second.c_str());
    return n;
}

bool file_time(const char* disk, FileTime* t)
{
    os::Info st;
    if (!os::lookup(disk, true, &st))
        return false;
    struct tm local {};
    time_t when = static_cast<time_t>(st.written_ns / 1000000000LL);
    if (!localtime_r(&when, &local))
        return false;
    // The stamp keeps the full nanoseconds, while the calendar fields come from whole seconds in
    // local time.
    t->stamp = st.written_ns;
    t->day = local.tm_mday;
    t->month = local.tm_mon + 1;
    t->hour = local.tm_hour;
    t->minute = local.tm_min;
    return true;
}

bool find_program_file(const char* name, ProgramFile* f)
{
    f->older = 0;
    // Set before the search, so that when no file is found the disk field still holds the UTF-8
    // spelling of the name.
    disk_name(name, f->disk, sizeof f->disk);
    const char* dot = std::strrchr(name, '.');
    if (!dot || dot == name)
        return false;
    std::size_t base = static_cast<std::size_t>(dot - name), length = std::strlen(name);
    std::string pattern = std::string("*") + dot;
    int best = -1;
    dir_search r;
    for (int e = findfirst(pattern.c_str(), &r); e == 0; e = findnext(&r)) {
        char shown[DIR_NAME_MAX];
        bool old = false;
        // The base must agree byte for byte; the extension was matched by the pattern and may
        // differ in case.
        if (!program_name(r.name, shown, sizeof shown, &old) || std::strlen(shown) != length ||
            std::memcmp(shown, name, base) != 0)
            continue;
        if (old && f->older < OLDER_MAX)
            std::snprintf(f->older_names[f->older++], DIR_NAME_MAX, "%s", r.name);
        // Both spellings present: the one a save would write wins.
        int rank = (old ? 0 : 2) + (std::strcmp(shown + base, dot) == 0);
        // Ranks run from 3, UTF-8 with the extension's exact case, through 2, UTF-8 in another
        // case, and 1, old spelling with exact case, to 0. Starting from -1 lets a rank of 0 count
        // as found, and on a tie the first in sorted order stays.
        if (rank > best) {
            best = rank;
            std::snprintf(f->disk, sizeof f->disk, "%s", r.name);
        }
    }
    return best >= 0;
}
}  // namespace plat
