/*
 * Keeps one static effect object and hands it out through a base-class pointer.
 */
#include "effects/sexgods.h"
#include "effects.h"

static eff_sexgods_c sexgods_object;
eff_base_c* eff_sexgods = &sexgods_object;
