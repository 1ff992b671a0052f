/*
 * Holds the single ash effect object and publishes it as eff_ash.
 */
#include "effects/ash.h"
#include "effects.h"

static eff_ash_c ash_object;
eff_base_c* eff_ash = &ash_object;
