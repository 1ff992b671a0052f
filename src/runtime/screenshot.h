#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// The launch splash: the start-up picture stretched over the viewport.
class eff_screenshot_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex{};

  eff_screenshot_c() : eff_base_c("screenshot") {}
  void initgl() override;
  void draw() override;
};
