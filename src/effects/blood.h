#pragma once

#include "effect.h"

class eff_blood_c : public eff_base_c {
public:
  eff_blood_c() : eff_base_c("blood") {}
};
