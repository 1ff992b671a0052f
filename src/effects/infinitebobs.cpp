/*
 * Creates the single "infinitebobs" object and publishes it through eff_infinitebobs.
 */
#include "effects/infinitebobs.h"
#include "effects.h"

static eff_infinitebobs_c infinitebobs_object;
eff_base_c* eff_infinitebobs = &infinitebobs_object;
