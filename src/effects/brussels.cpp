#include "effects/brussels.h"
#include "effects.h"

static eff_brussels_c brussels_object;
eff_base_c* eff_brussels = &brussels_object;
