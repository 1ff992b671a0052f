/*
 * Declares the suomi effect, which gives the base class only its name.
 */
#pragma once

#include "effect.h"

class eff_suomi_c : public eff_base_c {
public:
  eff_suomi_c() : eff_base_c("suomi") {}
};
