/*
 * The mouth effect: a base effect named "mouth" that overrides nothing.
 */
#pragma once

#include "effect.h"

class eff_mouth_c : public eff_base_c {
public:
  eff_mouth_c() : eff_base_c("mouth") {}
};
