/*
 * Holds the single maapallo effect object, reached through eff_maapallo.
 */
#include "effects/maapallo.h"
#include "effects.h"

static eff_maapallo_c maapallo_object;
eff_base_c* eff_maapallo = &maapallo_object;
