/*
 * The oneruler effect: a base effect named "oneruler" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_oneruler_c : public eff_base_c {
public:
  eff_oneruler_c() : eff_base_c("oneruler") {}
};
