/*
 * Holds the single risti effect object behind the eff_risti pointer.
 */
#include "effects/risti.h"
#include "effects.h"

static eff_risti_c risti_object;
eff_base_c* eff_risti = &risti_object;
