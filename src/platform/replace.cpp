/*
 * Writes a whole file under a temporary name in the target's own folder and renames it into place.
 * A Replacement carries the state from step to step: begin opens the temporary and notes its
 * volume and index, the writer fills it, seal syncs and closes it, and rename goes ahead only if
 * the name still leads to that same file. Sealing must come before renaming, or the target's name
 * could point to data not yet on the disk. Discarding keeps errno, so the cause of a failure
 * outlives the cleaning up.
 */
#include "platform/replace.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace plat {

namespace {

constexpr int SUFFIX_LEN = 6;
const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

// Unpredictable, so that nobody can plant a link or a file under the name
// before it is made (it is made exclusively all the same).
std::string random_suffix()
{
    unsigned char b[SUFFIX_LEN];
    if (!os::random_bytes(b, sizeof b)) {
        // Used when the system gives no random bytes. mix is kept between calls, so each starts
        // from where the last one ended; the top byte is taken because the low bits of such a
        // generator repeat soonest.
        static uint64_t mix = 0;
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        mix = mix * 6364136223846793005ull + static_cast<uint64_t>(now.count()) +
              static_cast<uint64_t>(os::this_process());
        for (unsigned char& c : b) {
            mix = mix * 6364136223846793005ull + 1442695040888963407ull;
            c = static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string s;
    // The size of ALPHABET counts its closing zero, hence 62 characters: a byte of 200 gives 200 %
    // 62 = 14, the letter O.
    for (unsigned char c : b)
        s += ALPHABET[c % (sizeof ALPHABET - 1)];
    return s;
}

namespace {

std::string folder_of(const std::string& path)
{
    std::size_t slash = os::last_separator(path);
    if (slash == std::string::npos)
        return ".";
    // "data/x" gives "data"; for "/x" the slash itself is kept, since an empty name is no folder.
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

FileError failed(int err)
{
    errno = err;
    return file_error_of(err);
}

}  // namespace

bool is_temporary_name(const char* candidate, const std::string& name)
{
    std::size_t l = name.size();
    // For "A.DAT" the length must be 5 + 2 + 6 = 13, as in ".A.DAT.x7Kq2Z". It is tested first, so
    // the indexing that follows stays inside candidate.
    if (std::strlen(candidate) != l + 2 + SUFFIX_LEN || candidate[0] != '.' ||
        std::strncmp(candidate + 1, name.c_str(), l) != 0 || candidate[l + 1] != '.')
        return false;
    for (const char* p = candidate + l + 2; *p; p++)
        if (!std::strchr(ALPHABET, *p))
            return false;
    return true;
}

bool write_all(os::File fd, const void* data, std::size_t n)
{
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        // A write may take only part of the data, so it is repeated from where it stopped, and an
        // interrupted one is tried again. Taking 0 bytes is no error to the system, so EIO is set
        // as the cause and the loop cannot spin.
        long k = os::write(fd, p, n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0) {
            if (k == 0)
                errno = EIO;
            return false;
        }
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

FileError replacement_begin(const char* target, Replacement* r)
{
    r->target = target;
    r->fd = os::NO_FILE;
    std::string t = target;
    std::size_t slash = os::last_separator(t);
    std::string prefix = slash == std::string::npos ? std::string() : t.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? t : t.substr(slash + 1);
    for (int attempt = 0; attempt < 100; attempt++) {
        r->temp = prefix + "." + base + "." + random_suffix();
        r->fd = os::create_new(r->temp.c_str(), 0600);
        if (r->fd != os::NO_FILE)
            break;
        // Only a name already taken is worth another draw; after 100 of them the search ends with
        // EIO.
        if (errno != EEXIST)
            return failed(errno);
    }
    if (r->fd == os::NO_FILE)
        return failed(EIO);
    os::Info st;
    if (!os::info_of(r->fd, &st)) {
        int err = errno;
        replacement_discard(r);
        return failed(err);
    }
    // Volume and index identify the file whatever its name, for replacement_check to compare
    // later.
    r->dev = st.volume;
    r->ino = st.index;
    return FileError::None;
}

FileError replacement_seal(Replacement* r, unsigned mode)
{
    // The mode is the old file's; a file system without modes keeps its own.
    if (mode != 0600)
        (void)os::set_mode(r->fd, mode);
    bool ok = os::sync(r->fd);
    int err = errno;
    // The first error is the one reported: a failed close counts only after a good sync. Either
    // way fd is cleared below, so that a later discard does not close it twice.
    if (!os::close(r->fd) && ok) {
        ok = false;
        err = errno;
    }
    r->fd = os::NO_FILE;
    return ok ? FileError::None : failed(err);
}

FileError replacement_check(const Replacement* r)
{
    // In a folder that others may write, the temporary could have been put
    // aside and something else (a link to anywhere) put under its name.
    os::Info st;
    if (!os::lookup(r->temp.c_str(), false, &st))
        return failed(errno);
    if (st.kind != os::Kind::Regular || st.volume != r->dev || st.index != r->ino)
        return failed(ESTALE);
    return FileError::None;
}

FileError replacement_rename(Replacement* r)
{
    FileError e = replacement_check(r);
    if (e != FileError::None)
        return e;
    if (!os::rename_over(r->temp.c_str(), r->target.c_str()))
        return failed(errno);
    return FileError::None;
}

std::FILE* replacement_stream(Replacement* r)
{
    os::File fd = os::duplicate(r->fd);
    return fd == os::NO_FILE ? nullptr : os::stream_of(fd, true);
}

void replacement_discard(Replacement* r)
{
    int err = errno;
    if (r->fd != os::NO_FILE)
        os::close(r->fd);
    r->fd = os::NO_FILE;
    if (!r->temp.empty())
        os::remove(r->temp.c_str());
    errno = err;
}

FileError replacement_write(const char* target, const void* data, std::size_t size, unsigned mode, Replacement& r)
{
    FileError e = replacement_begin(target, &r);
    if (e != FileError::None)
        return e;
    if (!write_all(r.fd, data, size)) {
        int err = errno;
        replacement_discard(&r);
        return failed(err);
    }
    e = replacement_seal(&r, mode);
    if (e != FileError::None)
        replacement_discard(&r);
    return e;
}

FileError replace_file(const char* target, const void* data, std::size_t size, unsigned mode)
{
    Replacement r;
    // A failed write has already removed its temporary; a failed rename leaves it, so only that
    // case discards it here.
    FileError e = replacement_write(target, data, size, mode, r);
    if (e != FileError::None)
        return e;
    e = replacement_rename(&r);
    if (e != FileError::None) {
        replacement_discard(&r);
        return e;
    }
    return sync_folder_of(r.target);
}

TargetKind target_kind(const char* path)
{
    os::Info st;
    if (!os::lookup(path, true, &st) || st.kind == os::Kind::Regular)
        return TargetKind::Replaceable;
    if (st.kind == os::Kind::Folder)
        return TargetKind::Folder;
    if (st.kind == os::Kind::Device)
        return TargetKind::WriteInto;
    return TargetKind::Unusable;
}

std::FILE* open_in_place(const char* path)
{
    os::File fd = os::open_device(path);
    return fd == os::NO_FILE ? nullptr : os::stream_of(fd, true);
}

FileError sync_folder_of(const std::string& path)
{
    return os::sync_folder(folder_of(path).c_str()) ? FileError::None : failed(errno);
}

}  // namespace plat
