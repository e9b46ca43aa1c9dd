/*
 * Writes an export through a stream that leads either to a temporary beside the destination or
 * straight into a pipe or device. apri_uscita picks the route and records it in sul_posto, which
 * the later steps consult. With a temporary the order is open, write to f, close, rename, and the
 * old file keeps its content until the rename. An output given up before that goes to
 * scarta_uscita instead.
 */
#include "esporta/uscita.h"

#include <cerrno>
#include <cstring>

#include "platform/os_file.h"

bool apri_uscita(const std::string& destinazione, Uscita* u)
{
    u->f = nullptr;
    u->destinazione = destinazione;
    u->sul_posto = false;
    switch (plat::target_kind(destinazione.c_str())) {
    case plat::TargetKind::Replaceable: break;
    case plat::TargetKind::Folder: errno = EISDIR; return false;
    case plat::TargetKind::Unusable: errno = ENXIO; return false;
    case plat::TargetKind::WriteInto:
        u->f = plat::open_in_place(destinazione.c_str());
        u->sul_posto = u->f != nullptr;
        return u->sul_posto;
    }
    if (plat::replacement_begin(destinazione.c_str(), &u->nuovo) != plat::FileError::None)
        return false;
    u->f = plat::replacement_stream(&u->nuovo);
    if (!u->f) {
        // The discard may change errno, and the caller needs the reason the stream could not be
        // had.
        int e = errno;
        plat::replacement_discard(&u->nuovo);
        errno = e;
        return false;
    }
    return true;
}

namespace {

// Whether everything written into the stream reached its file; closed.
bool chiudi_flusso(Uscita* u)
{
    // ferror remembers a write that failed earlier; the flush brings out what stdio still buffers,
    // so a full disk may show only here.
    bool ok = !std::ferror(u->f) && std::fflush(u->f) == 0;
    int e = errno;
    // Closed even after a failure, or the stream would leak; its errno counts only when nothing
    // failed before it.
    if (std::fclose(u->f) != 0 && ok) {
        ok = false;
        e = errno;
    }
    u->f = nullptr;
    errno = e;
    return ok;
}

}  // namespace

bool chiudi_uscita(Uscita* u)
{
    if (u->sul_posto)
        return chiudi_flusso(u);
    plat::os::Info s;
    unsigned modo = plat::os::lookup(u->destinazione.c_str(), true, &s) ? s.mode : plat::os::new_file_mode();
    bool ok = chiudi_flusso(u);
    int e = errno;
    if (ok && plat::replacement_seal(&u->nuovo, modo) != plat::FileError::None) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        plat::replacement_discard(&u->nuovo);
        errno = e;
    }
    return ok;
}

bool sostituisci_uscita(Uscita* u)
{
    // Already written where it belongs, with no temporary to rename.
    if (u->sul_posto)
        return true;
    if (plat::replacement_rename(&u->nuovo) != plat::FileError::None) {
        plat::replacement_discard(&u->nuovo);
        return false;
    }
    return plat::sync_folder_of(u->destinazione) == plat::FileError::None;
}

void scarta_uscita(Uscita* u)
{
    // Null once chiudi_uscita has run, so the stream is not closed twice.
    if (u->f)
        std::fclose(u->f);
    u->f = nullptr;
    if (!u->sul_posto)
        plat::replacement_discard(&u->nuovo);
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
    case ENXIO: return "non è né un file né un tubo né un terminale";
    case ESTALE: return "il file nuovo è stato sostituito da un altro prima di prendere il suo posto";
    }
    return std::strerror(e);
}
