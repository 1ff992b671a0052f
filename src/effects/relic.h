/*
 * The relic effect: a base effect named "relic" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_relic_c : public eff_base_c {
public:
  eff_relic_c() : eff_base_c("relic") {}
};
