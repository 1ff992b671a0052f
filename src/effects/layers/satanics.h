#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// The loading bar: a thin strip that fills as "satanics.load" rises to 1.
class eff_satanics_c : public eff_base_c {
public:
  shader_c shader;
  texture_c tex_bar;

  eff_satanics_c() : eff_base_c("satanics") {}
  void initgl() override;
  void draw() override;
};
