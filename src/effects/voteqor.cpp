#include "effects/voteqor.h"
#include "effects.h"

static eff_voteqor_c voteqor_object;
eff_base_c* eff_voteqor = &voteqor_object;
