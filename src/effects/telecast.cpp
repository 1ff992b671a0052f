/*
 * Defines the single telecast effect object and the global eff_telecast pointer to it.
 */
#include "effects/telecast.h"
#include "effects.h"

static eff_telecast_c telecast_object;
eff_base_c* eff_telecast = &telecast_object;
