/*
 * Declares the visage effect, which gives the base class only its name.
 */
#pragma once

#include "effect.h"

class eff_visage_c : public eff_base_c {
public:
  eff_visage_c() : eff_base_c("visage") {}
};
