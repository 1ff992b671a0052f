/*
 * Creates the single "dropperist" object and publishes it through eff_dropperist.
 */
#include "effects/dropperist.h"
#include "effects.h"

static eff_dropperist_c dropperist_object;
eff_base_c* eff_dropperist = &dropperist_object;
