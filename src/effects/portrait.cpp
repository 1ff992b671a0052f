/*
 * Holds the single portrait effect object behind the eff_portrait pointer.
 */
#include "effects/portrait.h"
#include "effects.h"

static eff_portrait_c portrait_object;
eff_base_c* eff_portrait = &portrait_object;
