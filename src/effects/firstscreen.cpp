/*
 * Creates the single "firstscreen" object and publishes it through eff_firstscreen.
 */
#include "effects/firstscreen.h"
#include "effects.h"

static eff_firstscreen_c firstscreen_object;
eff_base_c* eff_firstscreen = &firstscreen_object;
