/*
 * Pushes file data and folder names to the disk, and probes whether a file can be replaced.
 */
#include "platform/filesync.h"

#include <fcntl.h>

#include <cerrno>
#include <unistd.h>

bool file_sync(std::FILE* f)
{
    if (std::fflush(f) != 0)
        return false;
    return fsync(fileno(f)) == 0;
}

void folder_sync()
{
    int fd = open(".", O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    (void)fsync(fd);
    close(fd);
}

bool file_replaceable(const char* name)
{
    // This mode neither creates nor truncates, so the probe leaves the contents alone.
    std::FILE* f = std::fopen(name, "r+b");
    if (f) {
        std::fclose(f);
        return true;
    }
    return errno == ENOENT;
}
