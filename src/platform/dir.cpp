/*
 * Lists the regular files of the current folder that match a wildcard pattern, one name per call.
 * findfirst reads and sorts the whole folder into a slot; findnext then steps through that list by
 * the index and id kept in the caller's dir_search, so it never reads the folder again.
 */
#include "platform/dir.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A few searches may be open at once; the oldest is forgotten first.
constexpr int SLOTS = 8;
std::vector<std::string> results[SLOTS];
int next_id = 0;

bool match(const char* p, const char* n)
{
    for (; *p; p++, n++) {
        if (*p == '*') {
            // A star tries every remaining tail of the name, the empty one included: "*.cal"
            // against "a.cal" fails at "a.cal", then matches from ".cal".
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
    v.clear();
    DIR* d = opendir(".");
    if (!d)
        return -1;
    while (dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' || std::strlen(n) >= DIR_NAME_MAX)
            continue;
        struct stat st;
        // stat follows links, so a link to a regular file is listed too.
        if (stat(n, &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (match(pattern, n))
            v.emplace_back(n);
    }
    closedir(d);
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
}  // namespace plat
