/*
 * Holds the single oneruler effect object behind the eff_oneruler pointer.
 */
#include "effects/oneruler.h"
#include "effects.h"

static eff_oneruler_c oneruler_object;
eff_base_c* eff_oneruler = &oneruler_object;
