#pragma once

#include "runtime/effect.h"

// The group logo spiralling in, with the small symbol sliding beside it.
// Queues the two sprites the sprite manager loads at start-up.
class eff_qorlogo_c : public eff_base_c {
public:
  eff_qorlogo_c() : eff_base_c("qorlogo") {}
  void initgl() override;
  void draw() override;
};
