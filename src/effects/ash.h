/*
 * Declares the ash effect: an effect base named "ash", with nothing added.
 */
#pragma once

#include "effect.h"

class eff_ash_c : public eff_base_c {
public:
  eff_ash_c() : eff_base_c("ash") {}
};
