#pragma once

#include "effect.h"

class eff_auto_c : public eff_base_c {
public:
  eff_auto_c() : eff_base_c("auto") {}
};
