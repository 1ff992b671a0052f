/*
 * Declares the boids effect: an effect base named "boids", with nothing added.
 */
#pragma once

#include "effect.h"

class eff_boids_c : public eff_base_c {
public:
  eff_boids_c() : eff_base_c("boids") {}
};
