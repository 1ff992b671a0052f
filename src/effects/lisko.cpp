/*
 * Holds the single lisko effect object, reached through eff_lisko.
 */
#include "effects/lisko.h"
#include "effects.h"

static eff_lisko_c lisko_object;
eff_base_c* eff_lisko = &lisko_object;
