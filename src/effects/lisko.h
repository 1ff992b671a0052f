/*
 * Declares the lisko effect: eff_base_c with only its name.
 */
#pragma once

#include "effect.h"

class eff_lisko_c : public eff_base_c {
public:
  eff_lisko_c() : eff_base_c("lisko") {}
};
