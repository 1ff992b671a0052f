/*
 * Declares an effect with no members of its own, passing "sky" to its base.
 */
#pragma once

#include "effect.h"

class eff_sky_c : public eff_base_c {
public:
  eff_sky_c() : eff_base_c("sky") {}
};
