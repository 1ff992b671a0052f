#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// A face recoloured by a travelling sine colour map of its red, modulated by
// a tiled pattern and blended toward a tint from a turning copy of that
// pattern. It draws with the depth test off and leaves it off.
class eff_visage_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_face{};
  texture_c tex_unholy{};

  eff_visage_c() : eff_base_c("visage") {}
  void initgl() override;
  void draw() override;
};
