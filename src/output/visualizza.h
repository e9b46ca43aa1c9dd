// Views of the teams, the whole calendar and single rounds.
#pragma once

int visualizza(int nsquadre);
