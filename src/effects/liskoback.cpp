/*
 * Holds the single liskoback effect object, reached through eff_liskoback.
 */
#include "effects/liskoback.h"
#include "effects.h"

static eff_liskoback_c liskoback_object;
eff_base_c* eff_liskoback = &liskoback_object;
