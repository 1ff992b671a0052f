/*
 * Declares the "infinitebobs" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_infinitebobs_c : public eff_base_c {
public:
  eff_infinitebobs_c() : eff_base_c("infinitebobs") {}
};
