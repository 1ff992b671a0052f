#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/sprite_renderer.h"
#include "toolkit/texture.h"

#include <glm/glm.hpp>

// The end wall, zoomed by a channel, with two pictures hanging in front of
// it, swinging gently and zoomed with the wall.
class eff_theend_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_endwall{};
  gfx2d_s* figuretaulu = nullptr;
  gfx2d_s* figuretauluv = nullptr;

  eff_theend_c() : eff_base_c("theend") {}
  void initgl() override;
  void draw() override;
  // Queues the two pictures zoomed like the wall: each origin o becomes
  // (o - centre) * factors + centre and each matrix is scaled by factors.x.
  void drawtaulu(glm::vec3 centre, glm::vec3 factors);
};
