/*
 * Holds the single qorlogo effect object behind the eff_qorlogo pointer.
 */
#include "effects/qorlogo.h"
#include "effects.h"

static eff_qorlogo_c qorlogo_object;
eff_base_c* eff_qorlogo = &qorlogo_object;
