#include "effects/auto.h"
#include "effects.h"

static eff_auto_c auto_object;
eff_base_c* eff_auto = &auto_object;
