/*
 * storia returns 0 at once, without drawing or waiting for input.
 */
#include "standings/storia.h"

int storia(int, int) { return 0; }
