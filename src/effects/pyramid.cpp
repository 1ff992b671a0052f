/*
 * Holds the single pyramid effect object behind the eff_pyramid pointer.
 */
#include "effects/pyramid.h"
#include "effects.h"

static eff_pyramid_c pyramid_object;
eff_base_c* eff_pyramid = &pyramid_object;
