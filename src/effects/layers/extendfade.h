#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// The launch screenshot, warmed, rippled and dissolved into scrolling noise;
// the drive value is the clock of the transition.
class eff_extendfade_c : public eff_base_c {
public:
  shader_c shader;
  texture_c tex_desktop;
  texture_c tex_noise;

  eff_extendfade_c() : eff_base_c("extendfade") {}
  void initgl() override;
  void draw() override;
};
