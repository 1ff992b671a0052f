/*
 * The portrait effect: a base effect named "portrait" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_portrait_c : public eff_base_c {
public:
  eff_portrait_c() : eff_base_c("portrait") {}
};
