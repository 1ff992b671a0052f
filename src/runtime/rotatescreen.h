#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// Shows the presentation framebuffer turned a quarter clockwise inside the
// phone-frame picture.
class eff_rotatescreen_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c picture{};
  texture_c frame_tex{};

  eff_rotatescreen_c() : eff_base_c("rotatescreen") {}
  void initgl() override;
  void draw() override;
};
