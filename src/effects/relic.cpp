/*
 * Holds the single relic effect object behind the eff_relic pointer.
 */
#include "effects/relic.h"
#include "effects.h"

static eff_relic_c relic_object;
eff_base_c* eff_relic = &relic_object;
