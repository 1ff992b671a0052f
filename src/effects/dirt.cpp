/*
 * Creates the single "dirt" effect object and publishes it through eff_dirt.
 */
#include "effects/dirt.h"
#include "effects.h"

static eff_dirt_c dirt_object;
eff_base_c* eff_dirt = &dirt_object;
