/*
 * Holds the single pentast effect object behind the eff_pentast pointer.
 */
#include "effects/pentast.h"
#include "effects.h"

static eff_pentast_c pentast_object;
eff_base_c* eff_pentast = &pentast_object;
