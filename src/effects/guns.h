/*
 * Declares the "guns" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_guns_c : public eff_base_c {
public:
  eff_guns_c() : eff_base_c("guns") {}
};
