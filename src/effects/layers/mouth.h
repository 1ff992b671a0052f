#pragma once

#include "runtime/effect.h"
#include "toolkit/shader.h"
#include "toolkit/texture.h"

// A flight through a tunnel walled with mouth tiles, lit through a matching
// normal map by rings of light; "mouth.move" moves along it and
// "mouth.flicker" lifts the brightness.
class eff_mouth_c : public eff_base_c {
public:
  shader_c shader{};
  texture_c tex_mouth{};
  texture_c tex_normal{};

  eff_mouth_c() : eff_base_c("mouth") {}
  void initgl() override;
  void draw() override;
};
