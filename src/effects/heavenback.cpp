/*
 * Creates the single "heavenback" object and publishes it through eff_heavenback.
 */
#include "effects/heavenback.h"
#include "effects.h"

static eff_heavenback_c heavenback_object;
eff_base_c* eff_heavenback = &heavenback_object;
