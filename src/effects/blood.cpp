#include "effects/blood.h"
#include "effects.h"

static eff_blood_c blood_object;
eff_base_c* eff_blood = &blood_object;
