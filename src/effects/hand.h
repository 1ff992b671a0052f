/*
 * Declares the "hand" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_hand_c : public eff_base_c {
public:
  eff_hand_c() : eff_base_c("hand") {}
};
