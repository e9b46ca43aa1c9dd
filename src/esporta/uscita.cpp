/*
 * Writes a file by way of a temporary that takes its place at the end. The calls go in order, each
 * only after the one before succeeded: apri_uscita, the caller's writes to u->f, chiudi_uscita,
 * sostituisci_uscita. Each failure path saves errno before removing the temporary, so that
 * motivo_errore can still word the real cause.
 */
#include "esporta/uscita.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/fileset.h"

namespace fs = std::filesystem;

bool apri_uscita(const std::string& destinazione, Uscita* u)
{
    fs::path d(destinazione);
    // The same folder means the same file system, which rename needs: "out/a.html" gives
    // "out/.a.html.XXXXXX". mkstemp fills in the X's in place, hence the writable copy.
    std::string t = (d.parent_path() / ("." + d.filename().string() + ".XXXXXX")).string();
    std::vector<char> modello(t.begin(), t.end());
    modello.push_back('\0');
    u->f = nullptr;
    u->destinazione = destinazione;
    int fd = mkstemp(modello.data());
    if (fd < 0)
        return false;
    u->temporaneo = modello.data();
    u->f = fdopen(fd, "wb");
    if (!u->f) {
        int e = errno;
        std::remove(u->temporaneo.c_str());
        errno = e;
        return false;
    }
    return true;
}

bool chiudi_uscita(Uscita* u)
{
    struct stat s;
    mode_t modo;
    if (stat(u->destinazione.c_str(), &s) == 0) {
        modo = s.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // 0644; without this the file would keep the 0600 of mkstemp.
        mode_t maschera = umask(0);
        umask(maschera);
        modo = 0666 & ~maschera;
    }
    // ferror catches writes that failed earlier, and the sync comes before the rename, so that the
    // destination's name does not reach content still unwritten.
    bool ok = !std::ferror(u->f) && fchmod(fileno(u->f), modo) == 0 && plat::file_sync(u->f);
    int e = errno;
    // Closed even after a failure, to free the stream; its own error counts only when nothing
    // failed before it.
    if (std::fclose(u->f) != 0 && ok) {
        ok = false;
        e = errno;
    }
    u->f = nullptr;
    if (!ok) {
        std::remove(u->temporaneo.c_str());
        errno = e;
    }
    return ok;
}

bool sostituisci_uscita(Uscita* u)
{
    if (std::rename(u->temporaneo.c_str(), u->destinazione.c_str()) == 0)
        return true;
    int e = errno;
    std::remove(u->temporaneo.c_str());
    errno = e;
    return false;
}

const char* motivo_errore(int e)
{
    switch (e) {
    case ENOSPC: return "spazio esaurito sul disco";
    case EDQUOT: return "quota del disco esaurita";
    case EACCES:
    case EPERM: return "permesso negato";
    case ENOENT: return "cartella inesistente";
    case ENOTDIR: return "una parte del percorso non è una cartella";
    case EROFS: return "disco di sola lettura";
    case EISDIR: return "è una cartella";
    case EIO: return "errore del disco";
    case EFBIG: return "file troppo grande";
    }
    return std::strerror(e);
}
