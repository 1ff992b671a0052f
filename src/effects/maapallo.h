/*
 * Declares the maapallo effect: eff_base_c with only its name.
 */
#pragma once

#include "effect.h"

class eff_maapallo_c : public eff_base_c {
public:
  eff_maapallo_c() : eff_base_c("maapallo") {}
};
