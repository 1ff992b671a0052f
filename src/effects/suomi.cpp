/*
 * Defines the single suomi effect object and the global eff_suomi pointer to it.
 */
#include "effects/suomi.h"
#include "effects.h"

static eff_suomi_c suomi_object;
eff_base_c* eff_suomi = &suomi_object;
