#pragma once

#include "runtime/effect.h"
#include "toolkit/sprite_renderer.h"

#include <glm/glm.hpp>

// Eight greeting banners on a slightly irregular ring that grows with the
// skull's explosion.
class eff_greets_c : public eff_base_c {
public:
  // Entry 0 is the star (loaded, never shown); entries 1 to 8 the greetings.
  gfx2d_s* sprites[9] = {};
  // Ring positions of the eight greetings, jittered anew by every load.
  glm::vec3 ring[8] = {};

  eff_greets_c() : eff_base_c("greets") {}
  void initgl() override;
  void draw() override;
};
