/*
 * Declares the liskoback effect: eff_base_c with only its name.
 */
#pragma once

#include "effect.h"

class eff_liskoback_c : public eff_base_c {
public:
  eff_liskoback_c() : eff_base_c("liskoback") {}
};
