/*
 * Defines the single visage effect object and the global eff_visage pointer to it.
 */
#include "effects/visage.h"
#include "effects.h"

static eff_visage_c visage_object;
eff_base_c* eff_visage = &visage_object;
