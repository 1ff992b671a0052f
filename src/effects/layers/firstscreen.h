#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// The pentagram title: a turned and twisted pentagram cut out of scrolling
// noise (or grunge); the drive value wipes it in triangle by triangle.
class eff_firstscreen_c : public eff_base_c {
public:
  shader_c shader;
  texture_c tex_pentagram;
  texture_c tex_noise;
  texture_c tex_grunge;

  eff_firstscreen_c() : eff_base_c("firstscreen") {}
  void initgl() override;
  void draw() override;
};
