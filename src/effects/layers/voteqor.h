#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// A full-frame still picture: the background above drive value 1.5, else the still.
class eff_voteqor_c : public eff_base_c {
public:
  shader_c shader;
  texture_c tex_bg;
  texture_c tex_still;

  eff_voteqor_c() : eff_base_c("voteqor") {}
  void initgl() override;
  void draw() override;
};
