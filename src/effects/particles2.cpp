/*
 * Holds the single particles2 effect object behind the eff_particles2 pointer.
 */
#include "effects/particles2.h"
#include "effects.h"

static eff_particles2_c particles2_object;
eff_base_c* eff_particles2 = &particles2_object;
