/*
 * Declares an effect with no members of its own, passing "sexgods" to its base.
 */
#pragma once

#include "effect.h"

class eff_sexgods_c : public eff_base_c {
public:
  eff_sexgods_c() : eff_base_c("sexgods") {}
};
