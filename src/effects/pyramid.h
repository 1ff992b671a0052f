/*
 * The pyramid effect: a base effect named "pyramid" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_pyramid_c : public eff_base_c {
public:
  eff_pyramid_c() : eff_base_c("pyramid") {}
};
