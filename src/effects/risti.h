/*
 * The risti effect: a base effect named "risti" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_risti_c : public eff_base_c {
public:
  eff_risti_c() : eff_base_c("risti") {}
};
