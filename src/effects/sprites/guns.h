#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

// Six long strips of guns sliding to and fro with the show time.
class eff_guns_c : public eff_base_c {
public:
  gfx2d_s* guns = nullptr;

  eff_guns_c() : eff_base_c("guns") {}
  void initgl() override;
  void draw() override;
};
