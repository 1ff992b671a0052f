#pragma once

#include "effect.h"

class eff_skull_c : public eff_base_c {
public:
  eff_skull_c() : eff_base_c("skull") {}
};

// The skull's explosion time, written by its draw; 0 until it has drawn once.
// The greetings ring scales its ring by it.
extern float skull_explosion_time;
