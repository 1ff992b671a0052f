#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// A direction field turned into white with dark bands that follow the field
// and move with time.
class eff_sellpointscreen_c : public eff_base_c {
public:
  shader_c shader;
  texture_c tex_field;

  eff_sellpointscreen_c() : eff_base_c("sellpointscreen") {}
  void initgl() override;
  void draw() override;
};
