#pragma once

#include "effect.h"

class eff_skull_c : public eff_base_c {
public:
  eff_skull_c() : eff_base_c("skull") {}
};
