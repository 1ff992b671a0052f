/*
 * Keeps one static effect object and hands it out through a base-class pointer.
 */
#include "effects/skyscroll.h"
#include "effects.h"

static eff_skyscroll_c skyscroll_object;
eff_base_c* eff_skyscroll = &skyscroll_object;
