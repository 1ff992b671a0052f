/*
 * Declares the telecast effect, which gives the base class only its name.
 */
#pragma once

#include "effect.h"

class eff_telecast_c : public eff_base_c {
public:
  eff_telecast_c() : eff_base_c("telecast") {}
};
