#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// A background darkened by a turning ray image, with two logos switching in
// wandering patches whose balance follows "maapallo.mode". It draws with the
// depth test off and leaves it off.
class eff_liskoback_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_tausta{};
  texture_c tex_log1{};
  texture_c tex_log2{};
  texture_c tex_ray{};

  eff_liskoback_c() : eff_base_c("liskoback") {}
  void initgl() override;
  void draw() override;
};
