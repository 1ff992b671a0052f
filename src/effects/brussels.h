/*
 * Declares the brussels effect: an effect base named "brussels".
 */
#pragma once

#include "effect.h"

class eff_brussels_c : public eff_base_c {
public:
  eff_brussels_c() : eff_base_c("brussels") {}
};
