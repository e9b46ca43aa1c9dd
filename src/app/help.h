// The help viewer: eight topics of the help file, one screenful each.
#pragma once

void Help();
void lettura(long start, long end);
