/*
 * The puukotus effect: a base effect named "puukotus" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_puukotus_c : public eff_base_c {
public:
  eff_puukotus_c() : eff_base_c("puukotus") {}
};
