/*
 * The particles2 effect: a base effect named "particles2" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_particles2_c : public eff_base_c {
public:
  eff_particles2_c() : eff_base_c("particles2") {}
};
