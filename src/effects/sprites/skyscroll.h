#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

// A sky that scrolls by a channel and wraps without a seam.
class eff_skyscroll_c : public eff_base_c {
public:
  gfx2d_s* bigsky = nullptr;

  eff_skyscroll_c() : eff_base_c("skyscroll") {}
  void initgl() override;
  void draw() override;
};
