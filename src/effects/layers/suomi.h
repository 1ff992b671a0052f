#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// A flag waving like cloth, slid along the frame's y by the drive value
// (2 puts it in place), optionally burning away along a burn map; painted
// only inside the stencil mask a mask writer left in the frame.
class eff_suomi_c : public eff_base_c {
public:
  shader_c shader_burn{};
  shader_c shader_plain{};
  texture_c tex_bg{};
  texture_c tex_burn{};

  eff_suomi_c() : eff_base_c("suomi") {}
  void initgl() override;
  void draw() override;
};
