/*
 * Declares the "dirt" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_dirt_c : public eff_base_c {
public:
  eff_dirt_c() : eff_base_c("dirt") {}
};
