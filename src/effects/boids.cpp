/*
 * Holds the single boids effect object and publishes it as eff_boids.
 */
#include "effects/boids.h"
#include "effects.h"

static eff_boids_c boids_object;
eff_base_c* eff_boids = &boids_object;
