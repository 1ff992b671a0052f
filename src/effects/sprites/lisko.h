#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

// The lizard with its wobbling halo behind it.
class eff_lisko_c : public eff_base_c {
public:
  gfx2d_s* lisko = nullptr;
  gfx2d_s* sadekeha = nullptr;

  eff_lisko_c() : eff_base_c("lisko") {}
  void initgl() override;
  void draw() override;
};
