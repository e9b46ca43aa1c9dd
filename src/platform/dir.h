// Directory search in the current directory: normal files whose names match a
// pattern such as "*.cal" (letter case ignored), in name order so that listings
// are stable. Hidden files and directories are skipped.
#pragma once

constexpr int DIR_NAME_MAX = 256;

struct dir_search {
    char name[DIR_NAME_MAX];
    int index_;
    int id_;
};

// 0 and the first name, or -1 when nothing matches.
int findfirst(const char* pattern, dir_search* r);
// 0 and the next name, or -1 at the end.
int findnext(dir_search* r);

namespace plat {
bool pattern_matches(const char* pattern, const char* name);
}
