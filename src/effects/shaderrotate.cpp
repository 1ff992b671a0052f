/*
 * Keeps one static effect object and hands it out through a base-class pointer.
 */
#include "effects/shaderrotate.h"
#include "effects.h"

static eff_shaderrotate_c shaderrotate_object;
eff_base_c* eff_shaderrotate = &shaderrotate_object;
