/*
 * Creates the single "landscape2" object and publishes it through eff_landscape2.
 */
#include "effects/landscape2.h"
#include "effects.h"

static eff_landscape2_c landscape2_object;
eff_base_c* eff_landscape2 = &landscape2_object;
