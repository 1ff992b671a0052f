#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

// A television with a turning flower chart on its screen and a back light.
class eff_telecast_c : public eff_base_c {
public:
  gfx2d_s* kukkagrammi = nullptr;
  gfx2d_s* televisio = nullptr;
  gfx2d_s* takavalo = nullptr;

  eff_telecast_c() : eff_base_c("telecast") {}
  void initgl() override;
  void draw() override;
};
