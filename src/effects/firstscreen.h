/*
 * Declares the "firstscreen" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_firstscreen_c : public eff_base_c {
public:
  eff_firstscreen_c() : eff_base_c("firstscreen") {}
};
