#include "effects/sellpointscreen.h"
#include "effects.h"

static eff_sellpointscreen_c sellpointscreen_object;
eff_base_c* eff_sellpointscreen = &sellpointscreen_object;
