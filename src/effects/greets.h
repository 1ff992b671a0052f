/*
 * Declares the "greets" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_greets_c : public eff_base_c {
public:
  eff_greets_c() : eff_base_c("greets") {}
};
