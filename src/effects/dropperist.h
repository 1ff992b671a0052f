/*
 * Declares the "dropperist" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_dropperist_c : public eff_base_c {
public:
  eff_dropperist_c() : eff_base_c("dropperist") {}
};
