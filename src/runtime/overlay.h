#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// Composites the main framebuffer into the presentation framebuffer with a
// vignette, a gain, a darkening overlay picture and a flash.
class eff_overlay_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c overlay_tex{};
  texture_c main_tex{};

  eff_overlay_c() : eff_base_c("overlay") {}
  void initgl() override;
  void draw() override;
};
