/*
 * Creates the single "landscape" object and publishes it through eff_landscape.
 */
#include "effects/landscape.h"
#include "effects.h"

static eff_landscape_c landscape_object;
eff_base_c* eff_landscape = &landscape_object;
