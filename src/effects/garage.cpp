/*
 * Creates the single "garage" object and publishes it through eff_garage.
 */
#include "effects/garage.h"
#include "effects.h"

static eff_garage_c garage_object;
eff_base_c* eff_garage = &garage_object;
