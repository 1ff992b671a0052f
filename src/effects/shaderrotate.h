/*
 * Declares an effect with no members of its own, passing "shaderrotate" to its base.
 */
#pragma once

#include "effect.h"

class eff_shaderrotate_c : public eff_base_c {
public:
  eff_shaderrotate_c() : eff_base_c("shaderrotate") {}
};
