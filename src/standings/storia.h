// Two teams' statistics side by side, with their head-to-head results.
#pragma once

int storia(int nsquadre, int ngiornate);
