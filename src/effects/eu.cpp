/*
 * Creates the single "eu" effect object and publishes it through eff_eu.
 */
#include "effects/eu.h"
#include "effects.h"

static eff_eu_c eu_object;
eff_base_c* eff_eu = &eu_object;
