/*
 * Declares the "heavenback" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_heavenback_c : public eff_base_c {
public:
  eff_heavenback_c() : eff_base_c("heavenback") {}
};
