/*
 * Declares the "extendfade" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_extendfade_c : public eff_base_c {
public:
  eff_extendfade_c() : eff_base_c("extendfade") {}
};
