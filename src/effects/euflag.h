/*
 * Declares the "euflag" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_euflag_c : public eff_base_c {
public:
  eff_euflag_c() : eff_base_c("euflag") {}
};
