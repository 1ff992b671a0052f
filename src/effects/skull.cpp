/*
 * Holds the skull effect object, its base pointer and the shared explosion time.
 */
#include "effects/skull.h"
#include "effects.h"

float skull_explosion_time = 0.0f;

static eff_skull_c skull_object;
eff_base_c* eff_skull = &skull_object;
