/*
 * Creates the single "greets" object and publishes it through eff_greets.
 */
#include "effects/greets.h"
#include "effects.h"

static eff_greets_c greets_object;
eff_base_c* eff_greets = &greets_object;
