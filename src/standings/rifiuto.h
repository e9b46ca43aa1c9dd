// What a standings command shows when there is nothing to show yet.
#pragma once

// Why a standings command cannot run, or nullptr when it can.
const char* motivo_rifiuto(int nsquadre);
