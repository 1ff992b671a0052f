#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// A paper image at the front of the depth range, painted only inside the
// stencil mask that a mask writer left in the frame.
class eff_brussels_c : public eff_base_c {
public:
  shader_c shader;
  texture_c tex_paper;

  eff_brussels_c() : eff_base_c("brussels") {}
  void initgl() override;
  void draw() override;
};
