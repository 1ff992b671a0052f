/*
 * The particles effect: a base effect named "particles" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_particles_c : public eff_base_c {
public:
  eff_particles_c() : eff_base_c("particles") {}
};
