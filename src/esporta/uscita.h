// Where an export goes when it is not standard output: a file replaced only
// once its new content is whole on the disk, so that a failed export leaves
// the old file as it was and never a half-written one.
#pragma once

#include <cstdio>
#include <string>

#include "platform/replace.h"

struct Uscita {
    std::FILE* f = nullptr;
    std::string destinazione;
    plat::Replacement nuovo;  // the temporary beside destinazione
    bool sul_posto = false;   // a pipe or a terminal, written into where it is
};

// A new temporary beside destinazione, or the destination itself when it is
// a pipe, a terminal or another character device; false with errno set.
bool apri_uscita(const std::string& destinazione, Uscita* u);
// Puts the temporary on the disk, with the destination's permissions (or
// the usual ones for a new file), and closes it. False with errno set, the
// temporary removed.
bool chiudi_uscita(Uscita* u);
// Renames the closed temporary over the destination. False with errno set,
// the temporary removed.
bool sostituisci_uscita(Uscita* u);
// Gives up an output opened or closed but not renamed.
void scarta_uscita(Uscita* u);

// Why a file could not be written, in Italian, from errno.
const char* motivo_errore(int e);
