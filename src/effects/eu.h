/*
 * Declares the "eu" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_eu_c : public eff_base_c {
public:
  eff_eu_c() : eff_base_c("eu") {}
};
