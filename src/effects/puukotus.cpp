/*
 * Holds the single puukotus effect object behind the eff_puukotus pointer.
 */
#include "effects/puukotus.h"
#include "effects.h"

static eff_puukotus_c puukotus_object;
eff_base_c* eff_puukotus = &puukotus_object;
