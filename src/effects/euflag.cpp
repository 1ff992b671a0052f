/*
 * Creates the single "euflag" object and publishes it through eff_euflag.
 */
#include "effects/euflag.h"
#include "effects.h"

static eff_euflag_c euflag_object;
eff_base_c* eff_euflag = &euflag_object;
