// The whole interface toolkit.
#pragma once

#include "ui/bottoni.h"
#include "ui/cornici.h"
#include "ui/input.h"
#include "ui/mouse.h"
#include "ui/orologio.h"
#include "ui/principale.h"
#include "ui/scritte.h"
