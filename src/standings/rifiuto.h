// What a standings command shows when there is nothing to show yet.
#pragma once

// The message in the main screen's panel until a key, then the panel cleared
// and the command's button raised again. Always 0: the caller returns it.
int rifiuta_comando(const char* messaggio, int x, int y, int x1, int y1, const char* bottone);

// Why a standings command cannot run, or nullptr when it can.
const char* motivo_rifiuto(int nsquadre);
