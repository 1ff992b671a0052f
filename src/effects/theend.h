/*
 * Declares the theend effect, which gives the base class only its name.
 */
#pragma once

#include "effect.h"

class eff_theend_c : public eff_base_c {
public:
  eff_theend_c() : eff_base_c("theend") {}
};
