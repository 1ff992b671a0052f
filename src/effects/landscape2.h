/*
 * Declares the "landscape2" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_landscape2_c : public eff_base_c {
public:
  eff_landscape2_c() : eff_base_c("landscape2") {}
};
