/*
 * Defines the single theend effect object and the global eff_theend pointer to it.
 */
#include "effects/theend.h"
#include "effects.h"

static eff_theend_c theend_object;
eff_base_c* eff_theend = &theend_object;
