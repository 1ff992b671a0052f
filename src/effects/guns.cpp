/*
 * Creates the single "guns" object and publishes it through eff_guns.
 */
#include "effects/guns.h"
#include "effects.h"

static eff_guns_c guns_object;
eff_base_c* eff_guns = &guns_object;
