/*
 * Holds the single satanics effect object behind the eff_satanics pointer.
 */
#include "effects/satanics.h"
#include "effects.h"

static eff_satanics_c satanics_object;
eff_base_c* eff_satanics = &satanics_object;
