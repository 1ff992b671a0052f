#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// Flag fabric over the whole frame, stained dark red wherever the blood
// framebuffer holds splats, faded in by the drive value.
class eff_euflag_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c fabric{};
  texture_c blood{}; // hand-made record over the blood framebuffer's texture

  eff_euflag_c() : eff_base_c("euflag") {}
  void initgl() override;
  void draw() override;
};
