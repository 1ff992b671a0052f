#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

// One picture-filling portrait pushed sideways by a channel.
class eff_portrait_c : public eff_base_c {
public:
  gfx2d_s* portrait = nullptr;

  eff_portrait_c() : eff_base_c("portrait") {}
  void initgl() override;
  void draw() override;
};
