#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

// Two titles sliding apart and a star between them that grows, turns and
// fades in.
class eff_oneruler_c : public eff_base_c {
public:
  gfx2d_s* one_nation = nullptr;
  gfx2d_s* one_ruler = nullptr;
  gfx2d_s* bloodystar = nullptr;

  eff_oneruler_c() : eff_base_c("oneruler") {}
  void initgl() override;
  void draw() override;
  // Queues the titles parted by m and the star at drive d (draw reads both
  // from channels).
  void compose(float m, float d);
};
