/*
 * The qorlogo effect: a base effect named "qorlogo" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_qorlogo_c : public eff_base_c {
public:
  eff_qorlogo_c() : eff_base_c("qorlogo") {}
};
