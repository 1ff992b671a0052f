/*
 * Declares an effect with no members of its own, passing "skyscroll" to its base.
 */
#pragma once

#include "effect.h"

class eff_skyscroll_c : public eff_base_c {
public:
  eff_skyscroll_c() : eff_base_c("skyscroll") {}
};
