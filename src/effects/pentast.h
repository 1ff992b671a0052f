/*
 * The pentast effect: a base effect named "pentast" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_pentast_c : public eff_base_c {
public:
  eff_pentast_c() : eff_base_c("pentast") {}
};
