/*
 * The satanics effect: a base effect named "satanics" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_satanics_c : public eff_base_c {
public:
  eff_satanics_c() : eff_base_c("satanics") {}
};
