#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// A sky at the back of the depth range with a slowly turning ray image added.
class eff_heavenback_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_sky{};
  texture_c tex_ray{};

  eff_heavenback_c() : eff_base_c("heavenback") {}
  void initgl() override;
  void draw() override;
};
