#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"

// A warm plasma computed per vertex on a fine grid, with no texture.
class eff_shaderrotate_c : public eff_base_c {
public:
  shader_c shader{};

  eff_shaderrotate_c() : eff_base_c("shaderrotate") {}
  void initgl() override;
  void draw() override;
};
