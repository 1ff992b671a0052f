#include "effects/skull.h"
#include "effects.h"

static eff_skull_c skull_object;
eff_base_c* eff_skull = &skull_object;
