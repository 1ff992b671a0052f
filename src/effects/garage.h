/*
 * Declares the "garage" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_garage_c : public eff_base_c {
public:
  eff_garage_c() : eff_base_c("garage") {}
};
