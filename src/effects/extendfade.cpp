/*
 * Creates the single "extendfade" object and publishes it through eff_extendfade.
 */
#include "effects/extendfade.h"
#include "effects.h"

static eff_extendfade_c extendfade_object;
eff_base_c* eff_extendfade = &extendfade_object;
