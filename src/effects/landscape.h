/*
 * Declares the "landscape" effect, which adds nothing but its name.
 */
#pragma once

#include "effect.h"

class eff_landscape_c : public eff_base_c {
public:
  eff_landscape_c() : eff_base_c("landscape") {}
};
