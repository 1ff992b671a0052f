/*
 * Keeps one static effect object and hands it out through a base-class pointer.
 */
#include "effects/sky.h"
#include "effects.h"

static eff_sky_c sky_object;
eff_base_c* eff_sky = &sky_object;
