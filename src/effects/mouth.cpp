/*
 * Holds the single mouth effect object behind the eff_mouth pointer.
 */
#include "effects/mouth.h"
#include "effects.h"

static eff_mouth_c mouth_object;
eff_base_c* eff_mouth = &mouth_object;
