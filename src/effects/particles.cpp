/*
 * Holds the single particles effect object behind the eff_particles pointer.
 */
#include "effects/particles.h"
#include "effects.h"

static eff_particles_c particles_object;
eff_base_c* eff_particles = &particles_object;
